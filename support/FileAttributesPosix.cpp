#include "FileAttributesPosix.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The names of the extended attributes of fd, each ending in '\0'. A file
// system without them has none.
bool listAttributes(int fd, std::string& names)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        names.resize(static_cast<size_t>(size));
        if (size == 0)
            return true;
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) // ERANGE: the list grew meanwhile
            return false;
    }
}

bool hasName(const std::string& names, const char* name)
{
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        if (std::strcmp(names.c_str() + at, name) == 0)
            return true;
    }
    return false;
}

// The value of attribute name of fd; false with errno set when it has none.
bool readAttribute(int fd, const char* name, std::vector<char>& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool copyAttribute(int from, int to, const char* name, bool toHasIt, std::vector<char>& value,
                   std::vector<char>& present)
{
    if (!readAttribute(from, name, value))
        return false;
    // One the new file got with the same value already (a security label
    // given by the system, for one) needs no privilege to keep.
    if (toHasIt && readAttribute(to, name, present) && present == value)
        return true;
    return ::fsetxattr(to, name, value.data(), value.size(), 0) == 0;
}

} // namespace

bool CopyFileAttributes(int from, const struct stat& old, int to)
{
    struct stat now;
    if (::fstat(to, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(to, old.st_uid, old.st_gid) != 0)
        return false;
    // After fchown, which may clear set-user-ID and set-group-ID, and
    // before the ACL, whose mask the mode would change.
    if (::fchmod(to, old.st_mode & 07777) != 0)
        return false;

    std::string oldNames;
    std::string newNames;
    if (!listAttributes(from, oldNames) || !listAttributes(to, newNames))
        return false;
    // An ACL inherited from the folder's default ACL, for one.
    for (size_t at = 0; at < newNames.size(); at += std::strlen(newNames.c_str() + at) + 1) {
        const char* name = newNames.c_str() + at;
        if (!hasName(oldNames, name) && ::fremovexattr(to, name) != 0)
            return false;
    }
    std::vector<char> value;
    std::vector<char> present;
    for (size_t at = 0; at < oldNames.size(); at += std::strlen(oldNames.c_str() + at) + 1) {
        const char* name = oldNames.c_str() + at;
        if (!copyAttribute(from, to, name, hasName(newNames, name), value, present))
            return false;
    }
    return true;
}
