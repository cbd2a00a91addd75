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
    size_t length = strnlen(buffer, size - 1);
    if (length + suffixLength > size - 1)
        length = size - 1 - suffixLength;
    std::memcpy(buffer + length, suffix, suffixLength + 1);
}
