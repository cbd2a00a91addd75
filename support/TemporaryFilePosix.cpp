#include "TemporaryFilePosix.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include "PatchedCopyPosix.h"
#include "WriteCleanupPosix.h"

namespace {

std::atomic<bool> gUnnamedAllowed{true};
std::atomic<uint64_t> gNameCounter{0};

// A fresh hidden name: ".kuvro-" and 8 letters or digits, ".tmp".
void makeName(char (&name)[32])
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t seed = (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(now.tv_nsec)
        ^ (gNameCounter.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
    char suffix[9];
    for (int i = 0; i < 8; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        suffix[i] = kLetters[(seed >> 33) % (sizeof kLetters - 1)];
    }
    suffix[8] = '\0';
    std::snprintf(name, sizeof name, ".kuvro-%s.tmp", suffix);
}

// Gives the unnamed file fd the name leaf. ENOTSUP when this system cannot
// link unnamed files at all (no /proc and no privilege for AT_EMPTY_PATH).
int linkUnnamed(int fd, int folderFd, const char* leaf)
{
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, proc, folderFd, leaf, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
        return error;
    if (::linkat(fd, "", folderFd, leaf, AT_EMPTY_PATH) == 0)
        return 0;
    return errno == EPERM || errno == ENOENT ? ENOTSUP : errno;
}

} // namespace

int WriteAllAt(int fd, const uint8_t* bytes, size_t count, off_t at)
{
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        bytes += n;
        at += n;
        count -= static_cast<size_t>(n);
    }
    return 0;
}

int WriteAllFrom(int fd, ByteSource& content, bool startWriteback)
{
    // The system copies what a patched file leaves as it was.
    if (const PatchedFile* patched = content.patchedFile())
        return WritePatchedCopy(fd, *patched);
    const size_t size = content.size();
    for (size_t offset = 0; offset < size;) {
        size_t count = 0;
        const uint8_t* bytes = content.piece(offset, count);
        if (bytes == nullptr)
            return EIO;
        if (const int error = WriteAllAt(fd, bytes, count, static_cast<off_t>(offset)))
            return error;
        // Only a start: it waits for nothing, and a file system that
        // cannot do it writes the pages out later as it would anyway.
        // Placing a file over another starts the writing out on ext4 too,
        // but only when all of it is made, and the removal of the old file
        // then waits behind it.
        if (startWriteback)
            (void)::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(count), SYNC_FILE_RANGE_WRITE);
        offset += count;
    }
    return 0;
}

void AllowUnnamedTemporaries(bool allowed)
{
    gUnnamedAllowed.store(allowed);
}

TemporaryFile::~TemporaryFile()
{
    if (!placed_)
        discard();
    if (fd_ >= 0)
        ::close(fd_);
}

int TemporaryFile::create(int folderFd, mode_t mode, bool unnamed)
{
    folderFd_ = folderFd;
    if (unnamed && gUnnamedAllowed.load()) {
        fd_ = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0)
            return 0;
        // These say the file system or the kernel has no unnamed files.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    NamedSection section;
    for (int attempt = 0; attempt < 100; ++attempt) {
        makeName(name_);
        fd_ = ::openat(folderFd, name_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0)
            break;
        if (errno != EEXIST) {
            name_[0] = '\0';
            return errno;
        }
    }
    if (fd_ < 0) {
        name_[0] = '\0';
        return EEXIST;
    }
    slot_ = section.remember(folderFd, name_);
    if (slot_ < 0) {
        ::unlinkat(folderFd, name_, 0);
        name_[0] = '\0';
        return ENFILE;
    }
    return 0;
}

int TemporaryFile::place(const char* leaf, bool noReplace)
{
    const int error = name_[0] == '\0' ? placeUnnamed(leaf, noReplace) : placeNamed(leaf, noReplace);
    placed_ = error == 0;
    return error;
}

int TemporaryFile::placeUnnamed(const char* leaf, bool noReplace)
{
    // Linking is the no-replace step itself; the name appears complete.
    if (noReplace)
        return linkUnnamed(fd_, folderFd_, leaf);
    // A rename replaces in one step but needs a name to start from; the
    // section keeps a signal from leaving that name behind.
    NamedSection section;
    char name[32];
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        makeName(name);
        error = linkUnnamed(fd_, folderFd_, name);
    }
    if (error != 0)
        return error;
    if (::renameat(folderFd_, name, folderFd_, leaf) != 0) {
        error = errno;
        ::unlinkat(folderFd_, name, 0);
    }
    return error;
}

int TemporaryFile::placeNamed(const char* leaf, bool noReplace)
{
    // Closing first: a file system that reports errors late (NFS) does so
    // here, before the file takes the target's name.
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR)
        return errno;
    NamedSection section;
    int error = 0;
    if (!noReplace) {
        if (::renameat(folderFd_, name_, folderFd_, leaf) != 0)
            error = errno;
    } else if (::renameat2(folderFd_, name_, folderFd_, leaf, RENAME_NOREPLACE) != 0) {
        error = errno;
        // Without RENAME_NOREPLACE in this file system, a link is as
        // atomic: it fails when the name exists.
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
            error = ::linkat(folderFd_, name_, folderFd_, leaf, 0) == 0 ? 0 : errno;
            ::unlinkat(folderFd_, name_, 0);
        }
    }
    if (error != 0)
        ::unlinkat(folderFd_, name_, 0);
    section.forget(slot_);
    name_[0] = '\0';
    return error;
}

void TemporaryFile::discard()
{
    if (name_[0] == '\0')
        return; // an unnamed file goes with its descriptor
    NamedSection section;
    ::unlinkat(folderFd_, name_, 0);
    section.forget(slot_);
    name_[0] = '\0';
}
