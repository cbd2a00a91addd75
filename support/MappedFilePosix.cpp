#include "MappedFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::~MappedFile()
{
    close();
}

void MappedFile::close()
{
    if (data_ != nullptr)
        ::munmap(const_cast<uint8_t*>(data_), static_cast<size_t>(size_));
    data_ = nullptr;
    size_ = 0;
}

bool MappedFile::Open(const char* path, std::error_code& reason)
{
    close();
    int fd;
    do {
        // O_NONBLOCK: opening a FIFO must not wait for a writer.
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = std::error_code(errno, std::generic_category());
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        reason = std::error_code(errno, std::generic_category());
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = std::make_error_code(S_ISDIR(st.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        ::close(fd);
        return false;
    }
    if (st.st_size > 0) {
        void* map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) {
            reason = std::error_code(errno, std::generic_category());
            ::close(fd);
            return false;
        }
        data_ = static_cast<const uint8_t*>(map);
        size_ = static_cast<uint64_t>(st.st_size);
    }
    // The mapping keeps the file's bytes; the descriptor is no longer needed.
    ::close(fd);
    reason.clear();
    return true;
}

void MappedFile::ExpectSequentialReading() const
{
    if (data_ != nullptr)
        ::madvise(const_cast<uint8_t*>(data_), static_cast<size_t>(size_), MADV_SEQUENTIAL);
}

void MappedFile::Release(uint64_t offset, uint64_t length) const
{
    if (data_ == nullptr || offset >= size_)
        return;
    const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    const uint64_t end = length > size_ - offset ? size_ : offset + length;
    const uint64_t first = (offset + page - 1) / page * page;
    const uint64_t last = end == size_ ? end : end / page * page;
    if (last <= first)
        return;
    ::madvise(const_cast<uint8_t*>(data_ + first), static_cast<size_t>(last - first), MADV_DONTNEED);
}
