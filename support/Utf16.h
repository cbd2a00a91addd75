#ifndef KUVRO_SUPPORT_UTF16_H
#define KUVRO_SUPPORT_UTF16_H

#include <string>
#include <string_view>

// Text is UTF-8 inside the program; the Windows API takes UTF-16. These
// convert between the two losslessly for every name Windows can hold,
// including one with an unpaired surrogate (which NTFS allows): such a
// unit travels as its own three-byte sequence (the "WTF-8" rule), so a
// name read from the system converts back to exactly the same name.
// The UTF-16 side is a std::wstring of 16-bit code units, whatever the
// width of wchar_t.

// False, with wide emptied, when text is not such UTF-8 (a stray or
// truncated byte, an overlong form, a value past U+10FFFF, or a surrogate
// pair written as two three-byte sequences).
bool Utf8ToUtf16(std::string_view text, std::wstring& wide);

// Never fails.
std::string Utf16ToUtf8(std::wstring_view wide);

#endif
