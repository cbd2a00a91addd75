/*
 * Implements FileReader over a descriptor. Open checks that the file is a regular file and records
 * its size, and ReadAt loops pread until the range is filled. close runs from both Open and the
 * destructor, so one object can be opened again.
 */
#include "FileReader.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReader::~FileReader()
{
    close();
}

void FileReader::close()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
    // Resetting after close keeps -1 as the closed state, so a second close does nothing.
    handle_ = -1;
    size_ = 0;
}

bool FileReader::Open(const char* path, std::error_code& reason)
{
    close();
    int fd;
    do {
        // O_NONBLOCK: opening a FIFO must not wait for a writer.
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason.assign(errno, std::generic_category());
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        reason.assign(errno, std::generic_category());
        ::close(fd);
        return false;
    }
    // Checking through fstat judges the very file that was opened, not whatever the name leads to
    // afterwards.
    if (!S_ISREG(st.st_mode)) {
        reason = std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        ::close(fd);
        return false;
    }
    handle_ = fd;
    size_ = static_cast<uint64_t>(st.st_size);
    reason.clear();
    return true;
}

bool FileReader::ReadAt(uint64_t offset, void* buffer, size_t count, std::error_code& reason) const
{
    auto* at = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        // pread takes its own offset and leaves the descriptor's position alone, which lets ReadAt
        // stay const.
        const ssize_t n = ::pread(static_cast<int>(handle_), at, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason.assign(errno, std::generic_category());
            return false;
        }
        // A zero-byte read before count is reached means the file ended early: it has shrunk since
        // Open measured it.
        if (n == 0) {
            reason = std::make_error_code(std::errc::io_error);
            return false;
        }
        // A short read advances all three values together, so the next pread continues exactly
        // where this one stopped.
        at += n;
        offset += static_cast<uint64_t>(n);
        count -= static_cast<size_t>(n);
    }
    reason.clear();
    return true;
}
