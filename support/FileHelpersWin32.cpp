#include "FileHelpers.h"

#include <cstring>
#include <string>

#include <windows.h>

#include "WidePath.h"
#include "WinHandle.h"

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A directory search takes '*' and '?' as wildcards, and '<', '>' and '"'
// as their DOS forms: a name holding any of them could make a different
// file "exist". None of them is allowed in a Windows file name. The
// "\\?\" prefix of a long path is not part of the name.
bool hasWildcard(const char* path)
{
    if (std::strncmp(path, "\\\\?\\", 4) == 0)
        path += 4;
    return std::strpbrk(path, "*?<>\"") != nullptr;
}

int32_t clampedLength(uint64_t size)
{
    if (size >= static_cast<uint64_t>(kFileLengthTooLarge))
        return kFileLengthTooLarge;
    return static_cast<int32_t>(size);
}

// The size of the file a path leads to through links, or -1 when it leads
// to no file on a disk (a folder, a device, nothing).
int32_t lengthThroughLink(const std::wstring& path)
{
    FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || ::GetFileType(file.get()) != FILE_TYPE_DISK)
        return -1;
    return clampedLength(uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow);
}

} // namespace

int32_t GetFileLength(const char* path)
{
    std::wstring wide;
    if (path == nullptr || hasWildcard(path) || !ToWidePath(path, wide))
        return -1;
    WIN32_FIND_DATAW entry;
    FindHandle search(::FindFirstFileExW(wide.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0));
    if (!search.valid())
        return -1;
    // Folders are no files; system files count only when they are hidden
    // too, as in the C runtime's search for read-only, hidden and archive
    // entries.
    const DWORD attributes = entry.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return -1;
    if ((attributes & FILE_ATTRIBUTE_SYSTEM) != 0 && (attributes & FILE_ATTRIBUTE_HIDDEN) == 0)
        return -1;
    // The search describes a link itself; what is read is its target. It
    // also reports a device (NUL, CON, COM1...) as an empty file.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
        || (entry.nFileSizeHigh == 0 && entry.nFileSizeLow == 0))
        return lengthThroughLink(wide);
    return clampedLength(uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow);
}

int32_t ReadFileBytes(const char* path, void* buffer, int32_t count, int32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    std::wstring wide;
    if (!ToWidePath(path, wide))
        return 1;
    FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid())
        return 1;
    auto* p = static_cast<uint8_t*>(buffer);
    const DWORD want = count > 0 ? static_cast<DWORD>(count) : 0;
    DWORD got = 0;
    while (got < want) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), p + got, want - got, &n, nullptr) || n == 0)
            break;
        got += n;
    }
    if (bytesRead)
        *bytesRead = static_cast<int32_t>(got);
    return 0;
}
