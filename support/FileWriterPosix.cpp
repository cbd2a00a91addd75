#include "FileWriter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes all of count bytes; false on the first error, with errno set.
bool writeAll(int fd, const uint8_t* p, size_t count)
{
    while (count > 0) {
        ssize_t n = ::write(fd, p, count);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Creates a new, empty file with a unique name in folder. Mode 0666 lets
// the process umask decide the permissions, as for any newly created file.
int createTemporary(const std::string& folder, std::string& name)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned long seed = static_cast<unsigned long>(::getpid()) * 2654435761UL
        ^ reinterpret_cast<uintptr_t>(&name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[9];
        for (int i = 0; i < 8; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            suffix[i] = kLetters[(seed >> 33) % (sizeof kLetters - 1)];
        }
        suffix[8] = '\0';
        name = folder + "/.kuvro-" + suffix + ".tmp";
        int fd = openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

int32_t fail(int32_t result, int error, std::error_code& reason)
{
    reason.assign(error, std::generic_category());
    return result;
}

} // namespace

int32_t WriteFileSafely(const char* path, const void* buffer, size_t count, WriteMode mode,
                        std::error_code& reason)
{
    reason.clear();
    if (path == nullptr || *path == '\0')
        return fail(WRITE_CANNOT_CREATE, ENOENT, reason);

    // Writing goes through a link to the file it names, as writing in place
    // would; the link itself stays.
    std::string target = path;
    struct stat st;
    const bool exists = ::lstat(path, &st) == 0;
    if (exists && mode == WriteMode::NO_REPLACE)
        return fail(WRITE_EXISTS, EEXIST, reason);
    if (exists && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path, resolved) != nullptr)
            target = resolved;
    }
    struct stat targetStat;
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;

    // An existing file that this process may not write stays untouched.
    // Opening it without O_TRUNC asks the same question as writing it would
    // and changes nothing.
    if (targetExists) {
        const int probe = openRetrying(target.c_str(), O_WRONLY | O_NONBLOCK);
        if (probe < 0)
            return fail(WRITE_CANNOT_CREATE, errno, reason);
        ::close(probe);
        if (!S_ISREG(targetStat.st_mode))
            return fail(WRITE_CANNOT_CREATE, EINVAL, reason);
    }

    std::string temporary;
    const int fd = createTemporary(folderOf(target), temporary);
    if (fd < 0)
        return fail(WRITE_CANNOT_CREATE, errno, reason);
    if (targetExists) {
        // The replacement keeps the permissions and, where allowed, the
        // owner of the file it replaces.
        (void)::fchmod(fd, targetStat.st_mode & 07777);
        if (::geteuid() == 0)
            (void)::fchown(fd, targetStat.st_uid, targetStat.st_gid);
    }

    const bool written = writeAll(fd, static_cast<const uint8_t*>(buffer), count);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return fail(WRITE_SHORT, error, reason);
    }
    const int placed = mode == WriteMode::NO_REPLACE ? ::link(temporary.c_str(), target.c_str())
                                                     : ::rename(temporary.c_str(), target.c_str());
    const int placeError = errno;
    if (placed != 0 || mode == WriteMode::NO_REPLACE)
        ::unlink(temporary.c_str());
    if (placed != 0)
        return fail(placeError == EEXIST ? WRITE_EXISTS : WRITE_CANNOT_CREATE, placeError, reason);
    return WRITE_OK;
}
