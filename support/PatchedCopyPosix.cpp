#include "PatchedCopyPosix.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileReader.h"
#include "TemporaryFilePosix.h"

namespace {

// Bytes copy_file_range is asked for at a time: the call holds locks for
// as long as it copies, and a signal waits for its end.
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
int copyThroughBuffer(const FileReader& source, int fd, uint64_t from, uint64_t to, std::vector<uint8_t>& buffer)
{
    buffer.resize(kBufferBytes);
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

// Copies [from, to) of in into out at the same offsets with
// copy_file_range; sets useKernel to false, and copies nothing, when the
// kernel cannot. 0 or an errno.
int copyByKernel(int in, int out, uint64_t from, uint64_t to, bool& useKernel)
{
    while (from < to) {
        loff_t inAt = static_cast<loff_t>(from);
        loff_t outAt = static_cast<loff_t>(from);
        const ssize_t n = ::copy_file_range(in, &inAt, out, &outAt, static_cast<size_t>(std::min(kCopyStep, to - from)), 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (cannotCopyHere(errno)) {
                useKernel = false;
                return 0;
            }
            return errno;
        }
        if (n == 0)
            return EIO; // the source became shorter
        from += static_cast<uint64_t>(n);
    }
    return 0;
}

int writePatches(int fd, const PatchedFile& content)
{
    for (const FilePatch& patch : content.patches()) {
        if (const int error = WriteAllAt(fd, patch.bytes.data(), patch.bytes.size(), static_cast<off_t>(patch.offset)))
            return error;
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
        return writePatches(fd, content);
    }
    // The spans between the patches, each followed by its patch.
    bool useKernel = true;
    std::vector<uint8_t> buffer;
    uint64_t at = 0;
    const auto copySpan = [&](uint64_t to) -> int {
        if (at < to && useKernel) {
            if (const int error = copyByKernel(in, fd, at, to, useKernel))
                return error;
        }
        // A first call that found the kernel unable copied nothing.
        if (at < to && !useKernel)
            return copyThroughBuffer(content.source(), fd, at, to, buffer);
        return 0;
    };
    for (const FilePatch& patch : content.patches()) {
        if (const int error = copySpan(patch.offset))
            return error;
        if (const int error = WriteAllAt(fd, patch.bytes.data(), patch.bytes.size(), static_cast<off_t>(patch.offset)))
            return error;
        at = patch.offset + patch.bytes.size();
    }
    if (const int error = copySpan(size))
        return error;
    return 0;
}
