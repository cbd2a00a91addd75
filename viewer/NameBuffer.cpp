/*
 * Bounded C-string helpers for the viewer's paths and messages: copy a name with truncation,
 * append a suffix that survives any cut, and trim a cut snprintf result back to a whole UTF-8
 * character.
 */
#include "NameBuffer.h"

#include <cstring>

int32_t CopyName(char* buffer, size_t size, const char* name)
{
    if (size == 0)
        return 0;
    size_t length = 0;
    if (name != nullptr)
        while (length < size - 1 && name[length] != '\0')
            ++length;
    if (length > 0)
        std::memcpy(buffer, name, length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

void AppendSuffix(char* buffer, size_t size, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    if (suffixLength >= size)
        return;
    // Example: size 10, buffer "abcdefgh", suffix ".bmp": 8 + 4 exceeds 9, so length becomes 5 and
    // the result is "abcde.bmp".
    size_t length = strnlen(buffer, size - 1);
    if (length + suffixLength > size - 1)
        length = size - 1 - suffixLength;
    std::memcpy(buffer + length, suffix, suffixLength + 1);
}

void EndCutBetweenCharacters(char* text, size_t size, int written)
{
    // Nothing was cut when snprintf failed or its text fit, that is, when written is below size.
    if (size == 0 || written < 0 || static_cast<size_t>(written) < size)
        return;
    size_t length = strnlen(text, size - 1);
    // Back over the continuation bytes (10xxxxxx) at the end to the byte
    // that starts their character; drop them all when that character needs
    // more bytes than are left.
    size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    size_t needed = 1;
    if ((lead & 0xE0) == 0xC0)
        needed = 2;
    else if ((lead & 0xF0) == 0xE0)
        needed = 3;
    else if ((lead & 0xF8) == 0xF0)
        needed = 4;
    // Example: a three-byte character with two bytes left makes length - (start - 1) equal 2, so
    // its lead byte becomes the terminator.
    if (needed > 1 && length - (start - 1) < needed)
        text[start - 1] = '\0';
}
