#ifndef KUVRO_PLATFORM_WIN32_WIDETEXT_H
#define KUVRO_PLATFORM_WIN32_WIDETEXT_H

// Text is UTF-8 inside the program and UTF-16 at the system's W functions.

#include <string>
#include <string_view>

#include "Win32.h"

// For captions and messages: bytes that are not UTF-8 show as U+FFFD.
std::wstring Wide(std::string_view text);

// For file names, exactly: a name from the system comes back unchanged.
std::string Narrow(std::wstring_view wide);

// The longest start of text, at most most bytes, that ends between two
// characters, so that a cut name stays text.
size_t Utf8CutLength(std::string_view text, size_t most);

// The text of a window (caption, control text), as the system holds it and
// as UTF-8.
std::wstring WideWindowText(HWND window);
std::string WindowText(HWND window);

#endif
