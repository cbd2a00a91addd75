/*
 * Converts text between the program's UTF-8 and the system's UTF-16, and reads window text.
 */
#include "WideText.h"

#include "Utf16.h"

std::wstring Wide(std::string_view text)
{
    std::wstring wide;
    // Utf8ToUtf16 is tried first; only when it fails on non-empty text does the system's lenient
    // conversion run, so the text still shows.
    if (Utf8ToUtf16(text, wide) || text.empty())
        return wide;
    // Without MB_ERR_INVALID_CHARS the system puts U+FFFD for each bad byte.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    wide.resize(static_cast<size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide)
{
    return Utf16ToUtf8(wide);
}

size_t Utf8CutLength(std::string_view text, size_t most)
{
    if (text.size() <= most)
        return text.size();
    size_t length = most;
    // Steps back over continuation bytes (10xxxxxx) from the first byte past the cut: "é" as C3 A9
    // with most 1 finds A9 at index 1 and gives 0.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

std::wstring WideWindowText(HWND window)
{
    // One unit more than the length, for the null GetWindowTextW writes; the string is then cut to
    // the count it returns.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string WindowText(HWND window)
{
    return Narrow(WideWindowText(window));
}
