#include "PatchedCopyPosix.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileReader.h"
#include "TemporaryFilePosix.h"

// The whole source is copied before the patches, even the bytes they
// replace: spans cut at the patches' unaligned edges make the kernel copy
// a third slower than whole pages, and the copy can start before the
// patches are known.

namespace {

// Bytes copy_file_range is asked for at a time: the call holds locks for
// as long as it copies, and a signal waits for its end. A multiple of the
// page size.
constexpr uint64_t kCopyStep = uint64_t{256} << 20;
constexpr size_t kBufferBytes = size_t{1} << 20;

// Whether copy_file_range's errno says it cannot copy between these files
// at all, so that a plain copy should do it.
bool cannotCopyHere(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EBADF
        || error == EPERM;
}

// Copies [from, to) of source into fd at the same offsets through a
// buffer. 0 or an errno.
int copyThroughBuffer(const FileReader& source, int fd, uint64_t from, uint64_t to)
{
    std::vector<uint8_t> buffer(kBufferBytes);
    while (from < to) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(kBufferBytes, to - from));
        std::error_code error;
        if (!source.ReadAt(from, buffer.data(), count, error))
            return error.value() != 0 ? error.value() : EIO;
        if (const int failed = WriteAllAt(fd, buffer.data(), count, static_cast<off_t>(from)))
            return failed;
        from += count;
    }
    return 0;
}

// Copies the first size bytes of the source into fd: by the kernel, or
// through a buffer from where the kernel could not go on. 0 or an errno.
int copyWhole(const FileReader& source, int fd, uint64_t size)
{
    const int in = static_cast<int>(source.handle());
    uint64_t at = 0;
    while (at < size) {
        loff_t inAt = static_cast<loff_t>(at);
        loff_t outAt = static_cast<loff_t>(at);
        const ssize_t n =
            ::copy_file_range(in, &inAt, fd, &outAt, static_cast<size_t>(std::min(kCopyStep, size - at)), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (cannotCopyHere(errno))
                return copyThroughBuffer(source, fd, at, size);
            return errno;
        }
        if (n == 0)
            return EIO; // the source became shorter
        at += static_cast<uint64_t>(n);
    }
    return 0;
}

// Gives a new empty file its blocks before the copy fills it: the file
// system then finds each page's block already there, where otherwise it
// reserves one page by page (on ext4 a fifth of the copy's time). Only a
// hint: where it cannot be done, or the disk is too full for it, the copy
// goes on without it and meets the same end as before. The size stays as
// it is until the copy writes the bytes.
void reserveBlocks(int fd, const struct stat& target, uint64_t size)
{
    if (target.st_size == 0 && size > 0)
        (void)::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
}

// Writes the patches once they are ready; adjacent ones in one write.
int writePatches(int fd, const PatchedFile& content)
{
    const FilePatches* patches = content.patches();
    if (patches == nullptr)
        return ECANCELED;
    std::vector<uint8_t> run;
    uint64_t runAt = 0;
    for (size_t i = 0; i < patches->size(); ++i) {
        const FilePatch& patch = (*patches)[i];
        if (run.empty())
            runAt = patch.offset;
        run.insert(run.end(), patch.bytes.begin(), patch.bytes.end());
        const bool joined = i + 1 < patches->size() && (*patches)[i + 1].offset == patch.offset + patch.bytes.size();
        if (joined)
            continue;
        if (const int error = WriteAllAt(fd, run.data(), run.size(), static_cast<off_t>(runAt)))
            return error;
        run.clear();
    }
    return 0;
}

} // namespace

int WritePatchedCopy(int fd, const PatchedFile& content)
{
    const int in = static_cast<int>(content.source().handle());
    struct stat target {};
    struct stat source {};
    if (::fstat(fd, &target) != 0 || ::fstat(in, &source) != 0)
        return errno;
    if (target.st_dev == source.st_dev && target.st_ino == source.st_ino)
        return writePatches(fd, content);
    const uint64_t size = content.size();
    if (target.st_size == 0 && size > 0 && ::ioctl(fd, FICLONE, in) == 0) {
        struct stat cloned {};
        if (::fstat(fd, &cloned) != 0)
            return errno;
        if (static_cast<uint64_t>(cloned.st_size) != size)
            return EIO; // the source changed size since it was opened
    } else {
        reserveBlocks(fd, target, size);
        if (const int error = copyWhole(content.source(), fd, size))
            return error;
    }
    return writePatches(fd, content);
}
