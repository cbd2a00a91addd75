/*
 * Implements FileReader on a Win32 HANDLE held in handle_ as an intptr_t, with -1 meaning none.
 * Open refuses folders and non-disk handles. The handle passes to this object by release only
 * after every check has succeeded. ReadAt reads at explicit offsets through an OVERLAPPED
 * structure, in chunks that fit a DWORD.
 */
#include "FileReader.h"

#include <string>

#include <windows.h>

#include "WidePath.h"
#include "WinError.h"
#include "WinHandle.h"

FileReader::~FileReader()
{
    close();
}

void FileReader::close()
{
    if (handle_ != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
    size_ = 0;
}

bool FileReader::Open(const char* path, std::error_code& reason)
{
    close();
    std::wstring wide;
    // A path that cannot be widened is reported as a missing file.
    if (!ToWidePath(path, wide)) {
        reason = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    // A folder cannot be opened as a file; say what it is.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // INVALID_FILE_ATTRIBUTES falls through to CreateFileW, whose error then supplies the reason.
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
    // Pipes, consoles and devices can be opened but are not disk files, so they are refused with
    // invalid_argument, as POSIX refuses non-regular files.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        reason = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) {
        reason = ReasonFromWin32(::GetLastError());
        return false;
    }
    handle_ = reinterpret_cast<intptr_t>(file.release());
    size_ = static_cast<uint64_t>(size.QuadPart);
    reason.clear();
    return true;
}

bool FileReader::ReadAt(uint64_t offset, void* buffer, size_t count, std::error_code& reason) const
{
    auto* at = static_cast<uint8_t*>(buffer);
    while (count > 0) {
        // ReadFile takes a 32-bit length, so each call asks for at most 1 GiB: with 3 GiB left, it
        // reads 1 GiB and loops.
        const DWORD chunk = count > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(count);
        // The 64-bit offset is split into low and high halves: 5 GiB gives OffsetHigh 1 and Offset
        // 1073741824.
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(offset);
        where.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), at, chunk, &got, &where)) {
            const DWORD error = ::GetLastError();
            // Reading at or past the end can fail with ERROR_HANDLE_EOF; that case is left to the
            // got == 0 check below, which reports io_error.
            if (error != ERROR_HANDLE_EOF) {
                reason = ReasonFromWin32(error);
                return false;
            }
        }
        if (got == 0) {
            reason = std::make_error_code(std::errc::io_error);
            return false;
        }
        // A short read advances the buffer, offset and remaining count together, so the next chunk
        // starts where this one ended.
        at += got;
        offset += got;
        count -= got;
    }
    reason.clear();
    return true;
}
