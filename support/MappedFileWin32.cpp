#include "MappedFile.h"

#include <windows.h>

#include "FileReader.h"
#include "WinError.h"
#include "WinHandle.h"

MappedFile::~MappedFile()
{
    close();
}

void MappedFile::close()
{
    if (data_ != nullptr)
        ::UnmapViewOfFile(data_);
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
        // The mapping object may go once the view is made: the view keeps it,
        // and the file.
        FileHandle mapping(
            ::CreateFileMappingW(reinterpret_cast<HANDLE>(file.handle()), nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (!mapping.valid()) {
            reason = ReasonFromWin32(::GetLastError());
            return false;
        }
        void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
        if (view == nullptr) {
            reason = ReasonFromWin32(::GetLastError());
            return false;
        }
        data_ = static_cast<const uint8_t*>(view);
        size_ = file.size();
    }
    reason.clear();
    return true;
}

void MappedFile::ExpectSequentialReading() const
{
    // The system reads a mapped file ahead on its own.
}

void MappedFile::Release(uint64_t offset, uint64_t length) const
{
    if (data_ == nullptr || offset >= size_)
        return;
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const uint64_t page = info.dwPageSize;
    const uint64_t end = length > size_ - offset ? size_ : offset + length;
    const uint64_t first = (offset + page - 1) / page * page;
    const uint64_t last = end == size_ ? end : end / page * page;
    if (last <= first)
        return;
    // Unlocking pages that are not locked takes them out of the process's
    // working set, as documented for VirtualUnlock; the call then reports
    // ERROR_NOT_LOCKED, which is expected here.
    ::VirtualUnlock(const_cast<uint8_t*>(data_ + first), static_cast<SIZE_T>(last - first));
}
