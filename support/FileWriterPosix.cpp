#include "FileWriter.h"

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileAttributesPosix.h"
#include "TemporaryFilePosix.h"

// How a file is written, in order of preference:
//
// - A new file is written unnamed in the target's folder and linked under
//   its name when complete (no-replace: the link fails on any entry).
// - An existing file is replaced by rename: the new file, given the old
//   one's owner, group, mode and extended attributes (ACLs included), takes
//   its name in one step, so a reader sees either the old or the new bytes.
// - Where a rename would make another file of it or cannot be done, the
//   file itself is written in place: it has more than one hard link, its
//   owner, group or attributes cannot be given to a new file, or its
//   folder does not let a new file in. The full size is reserved first, so
//   that a full disk fails before any old byte is overwritten.
//
// A symbolic link is written through: the file it leads to gets the
// bytes, and is created when the link dangles; the link stays.

namespace {

// Links followed before giving up, as the kernel does.
constexpr int kMaxLinks = 40;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int32_t fail(int32_t result, int error, std::error_code& reason)
{
    reason.assign(error, std::generic_category());
    return result;
}

size_t lastSlash(const std::string& path)
{
    return path.rfind('/');
}

std::string folderOf(const std::string& path)
{
    const size_t slash = lastSlash(path);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string leafOf(const std::string& path)
{
    const size_t slash = lastSlash(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the links at path to the entry they end at, which need not
// exist. 0 with exists and st set, or an errno.
int findTarget(std::string& path, bool& exists, struct stat& st)
{
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        if (::lstat(path.c_str(), &st) != 0) {
            exists = false;
            return errno == ENOENT ? 0 : errno;
        }
        exists = true;
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return errno;
        target.resize(static_cast<size_t>(n));
        if (target[0] != '/')
            target.insert(0, folderOf(path) + '/');
        path = std::move(target);
    }
    return ELOOP;
}

// Writes the file open as fd in place; old is its status.
int32_t writeInPlace(int fd, const struct stat& old, ByteSource& content, std::error_code& reason)
{
    const size_t count = content.size();
    if (count > 0) {
        const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(count));
        if (error != 0) {
            // A reservation that stopped half way may have grown the file.
            (void)::ftruncate(fd, old.st_size);
            return fail(WRITE_SHORT, error, reason);
        }
    }
    if (const int error = WriteAllFrom(fd, content))
        return fail(WRITE_SHORT, error, reason);
    if (old.st_size > static_cast<off_t>(count) && ::ftruncate(fd, static_cast<off_t>(count)) != 0)
        return fail(WRITE_SHORT, errno, reason);
    return WRITE_OK;
}

// Writes a complete new file in the folder and gives it the name leaf.
// oldFd and old describe the file it replaces, or oldFd is -1. Sets
// denied when the new file cannot stand for the old one.
int32_t writeAndPlace(int folderFd, const std::string& leaf, int oldFd, const struct stat& old, ByteSource& content,
                      bool noReplace, bool& denied, std::error_code& reason)
{
    denied = false;
    for (bool unnamed : {true, false}) {
        TemporaryFile file;
        // A replacement starts private and gets the old file's mode below.
        if (const int error = file.create(folderFd, oldFd >= 0 ? 0600 : 0666, unnamed)) {
            denied = oldFd >= 0 && (error == EACCES || error == EPERM);
            return fail(WRITE_CANNOT_CREATE, error, reason);
        }
        if (oldFd >= 0 && !CopyFileAttributes(oldFd, old, file.fd())) {
            denied = true;
            return fail(WRITE_CANNOT_CREATE, errno, reason);
        }
        if (const int error = file.write(content))
            return fail(WRITE_SHORT, error, reason);
        const int error = file.place(leaf.c_str(), noReplace);
        if (error == ENOTSUP && file.unnamed())
            continue;
        if (error != 0)
            return fail(error == EEXIST && noReplace ? WRITE_EXISTS : WRITE_CANNOT_CREATE, error, reason);
        return WRITE_OK;
    }
    return fail(WRITE_CANNOT_CREATE, ENOTSUP, reason);
}


// Why no file can be created in folder: its errno, or 0 when one can.
int folderRefusal(const char* folder)
{
    if (folder == nullptr || *folder == '\0')
        return ENOENT;
    struct stat st;
    if (::stat(folder, &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (::faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}
} // namespace

int32_t WriteFileSafely(const char* path, ByteSource& content, WriteMode mode, std::error_code& reason)
{
    reason.clear();
    if (path == nullptr || *path == '\0')
        return fail(WRITE_CANNOT_CREATE, ENOENT, reason);
    const bool noReplace = mode == WriteMode::NO_REPLACE;

    std::string target = path;
    bool exists = false;
    struct stat st {};
    if (!noReplace) {
        if (const int error = findTarget(target, exists, st))
            return fail(WRITE_CANNOT_CREATE, error, reason);
        if (exists && S_ISDIR(st.st_mode))
            return fail(WRITE_CANNOT_CREATE, EISDIR, reason);
    }
    const std::string leaf = leafOf(target);
    if (leaf.empty())
        return fail(WRITE_CANNOT_CREATE, EISDIR, reason);
    const Descriptor folder(::open(folderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return fail(WRITE_CANNOT_CREATE, errno, reason);

    bool denied = false;
    if (!exists)
        return writeAndPlace(folder.get(), leaf, -1, st, content, noReplace, denied, reason);

    // Opening without O_TRUNC asks whether the file may be written and
    // changes nothing: a file this process may not write stays as it is.
    const Descriptor old(::openat(folder.get(), leaf.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (old.get() < 0)
        return fail(WRITE_CANNOT_CREATE, errno, reason);
    if (::fstat(old.get(), &st) != 0)
        return fail(WRITE_CANNOT_CREATE, errno, reason);
    if (!S_ISREG(st.st_mode))
        return fail(WRITE_CANNOT_CREATE, EINVAL, reason);
    if (st.st_nlink > 1)
        return writeInPlace(old.get(), st, content, reason);
    const int32_t result = writeAndPlace(folder.get(), leaf, old.get(), st, content, false, denied, reason);
    if (result == WRITE_OK || !denied)
        return result;
    reason.clear();
    return writeInPlace(old.get(), st, content, reason);
}

bool CanCreateFilesIn(const char* folder, std::error_code& reason)
{
    reason.clear();
    const int error = folderRefusal(folder);
    if (error != 0)
        reason.assign(error, std::generic_category());
    return error == 0;
}
