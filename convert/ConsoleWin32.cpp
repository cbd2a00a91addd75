#include "Console.h"

#include <cerrno>

#include <windows.h>

#include "Utf16.h"
#include "WinError.h"

namespace {

HANDLE handleOf(StandardStream stream)
{
    return ::GetStdHandle(stream == STANDARD_OUTPUT ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// GetConsoleMode succeeds for a console only; _isatty would also take the
// NUL device for a terminal.
bool isConsole(HANDLE handle, DWORD& mode)
{
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

// Hands count units from p to write, at most limit at a time, until all
// are written; write is WriteConsoleW or WriteFile.
template <typename Unit, typename Write>
std::error_code writeInPieces(const Unit* p, size_t count, DWORD limit, Write write)
{
    while (count > 0) {
        const DWORD piece = count > limit ? limit : static_cast<DWORD>(count);
        DWORD written = 0;
        if (!write(p, piece, &written))
            return ReasonFromWin32(::GetLastError());
        if (written == 0)
            return ReasonFromErrno(EIO);
        p += written;
        count -= written;
    }
    return {};
}

std::error_code writeConsole(HANDLE console, const std::string& text)
{
    std::wstring wide;
    if (!Utf8ToUtf16(text, wide))
        wide.assign(text.begin(), text.end()); // not UTF-8: byte by byte
    return writeInPieces(wide.data(), wide.size(), 16384, [console](const wchar_t* p, DWORD n, DWORD* written) {
        return ::WriteConsoleW(console, p, n, written, nullptr);
    });
}

} // namespace

bool IsTerminal(StandardStream stream)
{
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    if (!isConsole(handle, mode))
        return false;
    // Consoles before Windows 10 do not know the sequence: no progress line
    // there rather than a garbled one.
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0
        || ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::error_code WriteText(StandardStream stream, const std::string& text)
{
    const HANDLE handle = handleOf(stream);
    DWORD mode = 0;
    if (isConsole(handle, mode))
        return writeConsole(handle, text);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return ReasonFromWin32(ERROR_INVALID_HANDLE);
    // A file or a pipe gets the UTF-8 bytes as they are.
    return writeInPieces(text.data(), text.size(), DWORD{1} << 30, [handle](const char* p, DWORD n, DWORD* written) {
        return ::WriteFile(handle, p, n, written, nullptr);
    });
}
