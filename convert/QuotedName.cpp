#include "QuotedName.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "PathHelpers.h"

namespace {

// A separator of path components is plain too: '\\' on Windows.
bool isPlainByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::strchr("%+,-./:=@_^", c) != nullptr || IsPathSeparator(static_cast<char>(c));
}

// Length of the printable UTF-8 character at s (up to end), or 0 when the
// bytes there are not one: invalid, overlong, a surrogate, or a C1
// control, which some terminals take as the start of a sequence.
size_t printableCharacterAt(const unsigned char* s, const unsigned char* end)
{
    const unsigned char c = s[0];
    if (c >= 0x20 && c < 0x7F)
        return 1;
    size_t length;
    uint32_t code;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - s) < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (s[i] & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)
        || (code >= 0x80 && code < 0xA0))
        return 0;
    return length;
}

void appendEscaped(std::string& out, unsigned char c)
{
    static const char kLetters[] = "abtnvfr"; // \a (7) to \r (13)
    out += '\\';
    if (c >= 7 && c <= 13) {
        out += kLetters[c - 7];
        return;
    }
    char octal[4];
    std::snprintf(octal, sizeof octal, "%03o", c);
    out += octal;
}

} // namespace

std::string QuotedName(const std::string& name)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(name.data());
    const auto* end = begin + name.size();
    bool plain = !name.empty();
    for (const unsigned char* p = begin; p < end && plain; ++p)
        plain = isPlainByte(*p) || *p >= 0x80;
    if (plain) {
        // Bytes above 0x7F are plain only as printable characters.
        for (const unsigned char* p = begin; p < end && plain;) {
            const size_t n = printableCharacterAt(p, end);
            plain = n != 0;
            p += n;
        }
    }
    if (plain)
        return name;

    enum { OUTSIDE, QUOTED, ESCAPED } state = OUTSIDE;
    std::string out;
    for (const unsigned char* p = begin; p < end;) {
        const size_t n = printableCharacterAt(p, end);
        if (n == 0) {
            if (state == QUOTED)
                out += '\'';
            if (state != ESCAPED)
                out += "$'";
            state = ESCAPED;
            appendEscaped(out, *p++);
            continue;
        }
        if (state == ESCAPED)
            out += '\'';
        if (*p == '\'') {
            if (state == QUOTED)
                out += '\'';
            out += "\\'";
            state = OUTSIDE;
        } else {
            if (state != QUOTED)
                out += '\'';
            out.append(reinterpret_cast<const char*>(p), n);
            state = QUOTED;
        }
        p += n;
    }
    if (state != OUTSIDE)
        out += '\'';
    return out.empty() ? "''" : out;
}
