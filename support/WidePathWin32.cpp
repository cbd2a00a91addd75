#include "WidePath.h"

#include <windows.h>

#include "Utf16.h"

namespace {

// GetFullPathNameW also turns '/' into '\' and resolves "." and "..",
// which the system no longer does behind the prefix. False when it fails.
bool makeFull(std::wstring& path)
{
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return false;
    full.resize(length);
    path = full;
    return true;
}

// "\\?\C:\dir\name" for "C:\dir\name", "\\?\UNC\server\share\name" for
// "\\server\share\name"; a path that has a prefix keeps it.
std::wstring withLongPrefix(const std::wstring& full)
{
    if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0)
        return full;
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// The longest full path the calls take without the prefix: MAX_PATH less
// the terminator for a file, less room for an 8.3 name in a folder, which
// is what CreateDirectoryW allows.
constexpr DWORD kShortPathLimit = MAX_PATH - 12;

} // namespace

bool ToWidePath(const char* path, std::wstring& wide)
{
    wide.clear();
    if (path == nullptr || *path == '\0' || !Utf8ToUtf16(path, wide))
        return false;
    // A short relative name can still make a long full path below a deep
    // current folder, so the full length decides. When the path cannot be
    // made full, the call that uses it reports why.
    if (wide.compare(0, 4, L"\\\\?\\") == 0)
        return true;
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed > kShortPathLimit && makeFull(wide))
        wide = withLongPrefix(wide);
    return true;
}

bool ToAbsoluteWidePath(const char* path, std::wstring& wide)
{
    if (!ToWidePath(path, wide))
        return false;
    if (makeFull(wide))
        wide = withLongPrefix(wide);
    return true;
}
