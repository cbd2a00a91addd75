/*
 * Maps a regular file read-only with mmap and keeps its address and length until close() unmaps
 * it, which happens on reopening or destruction. The path form opens a FileReader only long enough
 * to map it. Release rounds a byte range inwards to whole pages before handing it to madvise.
 */
#include "MappedFile.h"

#include <cerrno>

#include <sys/mman.h>
#include <unistd.h>

#include "FileReader.h"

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
    FileReader file;
    return file.Open(path, reason) && Open(file, reason);
}

bool MappedFile::Open(const FileReader& file, std::error_code& reason)
{
    close();
    if (file.size() > 0) {
        // mmap rejects a zero length, so an empty file keeps data_ null and still succeeds.
        void* map = ::mmap(nullptr, static_cast<size_t>(file.size()), PROT_READ, MAP_SHARED,
                           static_cast<int>(file.handle()), 0);
        if (map == MAP_FAILED) {
            reason = std::error_code(errno, std::generic_category());
            return false;
        }
        data_ = static_cast<const uint8_t*>(map);
        size_ = file.size();
    }
    // The mapping keeps the file's bytes; the file may be closed now.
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
    // Comparing against size_ - offset avoids overflow in offset + length. Example with 4096-byte
    // pages, size 10000, offset 100 and length 9000: end is 9100, first is 4096 and last is 8192,
    // so one page goes. When end reaches size_, the file's partial last page counts as whole.
    const uint64_t end = length > size_ - offset ? size_ : offset + length;
    const uint64_t first = (offset + page - 1) / page * page;
    const uint64_t last = end == size_ ? end : end / page * page;
    if (last <= first)
        return;
    ::madvise(const_cast<uint8_t*>(data_ + first), static_cast<size_t>(last - first), MADV_DONTNEED);
}
