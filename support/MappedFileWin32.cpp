#include "MappedFile.h"

#include <string>

#include <windows.h>

#include "WidePath.h"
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
    std::wstring wide;
    if (!ToWidePath(path, wide)) {
        reason = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    // A folder cannot be opened as a file; say what it is.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        reason = ReasonFromWin32(::GetLastError());
        return false;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        reason = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) {
        reason = ReasonFromWin32(::GetLastError());
        return false;
    }
    if (size.QuadPart > 0) {
        // The mapping object may go once the view is made: the view keeps it.
        FileHandle mapping(::CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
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
        size_ = static_cast<uint64_t>(size.QuadPart);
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
