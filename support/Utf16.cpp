/*
 * Converts between UTF-8 and 16-bit code units in a std::wstring. readCodePoint decodes one UTF-8
 * sequence, checking its length, its continuation bytes and that it is not overlong, and
 * Utf8ToUtf16 splits values above U+FFFF into surrogate pairs. Utf16ToUtf8 joins each high-low
 * pair into one four-byte sequence and writes every other unit, a lone surrogate included, through
 * appendUtf8 as it stands.
 */
#include "Utf16.h"

#include <cstdint>

namespace {

bool isHighSurrogate(uint32_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(uint32_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Reads one code point (or one unpaired surrogate) starting at text[i] and
// moves i past it; false on anything ill-formed.
bool readCodePoint(std::string_view text, size_t& i, uint32_t& code)
{
    // The lead byte fixes the length, the smallest value allowed and the payload bits; for C3 A9,
    // code starts as 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9, which is at least 0x80, so i
    // advances by 2.
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length;
    uint32_t minimum;
    if (lead < 0x80) {
        code = lead;
        ++i;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        code = lead & 0x07;
    } else {
        return false;
    }
    // Checked before any continuation byte is read, so text[i + k] stays inside text.
    if (text.size() - i < length)
        return false;
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(c))
            return false;
        code = code << 6 | (c & 0x3F);
    }
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800; an F4 lead above 8F
    // decodes past 0x10FFFF.
    if (code < minimum || code > 0x10FFFF)
        return false;
    i += length;
    return true;
}

void appendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

bool Utf8ToUtf16(std::string_view text, std::wstring& wide)
{
    wide.clear();
    wide.reserve(text.size());
    bool afterHigh = false; // the last unit was an unpaired high surrogate
    for (size_t i = 0; i < text.size();) {
        uint32_t code;
        // A low surrogate right after a high one is refused because Utf16ToUtf8 would join the
        // pair into one four-byte sequence, so the text would not convert back to the same bytes.
        if (!readCodePoint(text, i, code) || (afterHigh && isLowSurrogate(code))) {
            wide.clear();
            return false;
        }
        afterHigh = isHighSurrogate(code);
        if (code < 0x10000) {
            wide += static_cast<wchar_t>(code);
        } else {
            // For U+1F600, code becomes 0xF600, giving 0xD800 | 0x3D = 0xD83D, then 0xDC00 | 0x200
            // = 0xDE00.
            code -= 0x10000;
            wide += static_cast<wchar_t>(0xD800 | code >> 10);
            wide += static_cast<wchar_t>(0xDC00 | (code & 0x3FF));
        }
    }
    return true;
}

std::string Utf16ToUtf8(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size() * 3);
    for (size_t i = 0; i < wide.size(); ++i) {
        // The mask keeps 16 bits, whatever the width of wchar_t.
        const uint32_t unit = static_cast<uint32_t>(wide[i]) & 0xFFFF;
        if (isHighSurrogate(unit) && i + 1 < wide.size()) {
            const uint32_t next = static_cast<uint32_t>(wide[i + 1]) & 0xFFFF;
            if (isLowSurrogate(next)) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}
