/*
 * Answers size and whole-read requests with plain stat, open and read, retrying calls that a
 * signal interrupts.
 */
#include "FileHelpers.h"

#include <cerrno>
#include <cstddef>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int32_t GetFileLength(const char* path)
{
    struct stat st;
    if (path == nullptr || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // Large sizes clamp instead of wrapping: a 3 GiB file gives 2147483647, not a negative number.
    if (st.st_size >= static_cast<off_t>(kFileLengthTooLarge))
        return kFileLengthTooLarge;
    return static_cast<int32_t>(st.st_size);
}

int32_t ReadFileBytes(const char* path, void* buffer, int32_t count, int32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return 1;
    auto* p = static_cast<uint8_t*>(buffer);
    // A zero or negative count reads nothing but still opens the file, so the result still says
    // whether it can be opened.
    size_t want = count > 0 ? static_cast<size_t>(count) : 0;
    size_t got = 0;
    while (got < want) {
        ssize_t n = ::read(fd, p + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file (0) or an error stops the loop; the bytes read so far still count, and the
        // call returns 0.
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (bytesRead)
        *bytesRead = static_cast<int32_t>(got);
    return 0;
}
