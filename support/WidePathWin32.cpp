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

} // namespace

bool ToWidePath(const char* path, std::wstring& wide)
{
    wide.clear();
    if (path == nullptr || *path == '\0' || !Utf8ToUtf16(path, wide))
        return false;
    // When the path cannot be made full, the call that uses it reports why.
    if (wide.size() >= MAX_PATH && makeFull(wide))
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
