#include "PixelConvert.h"

void SwapNibbles(uint8_t* buffer, int32_t count)
{
    int32_t i = 0;
    do {
        const uint8_t b = buffer[i];
        buffer[i] = static_cast<uint8_t>((b << 4) | (b >> 4));
    } while (++i < count);
}

void Convert15To24(const uint8_t* source, uint8_t* destination, int16_t count)
{
    int32_t i = 0;
    do {
        const uint32_t x = static_cast<uint32_t>(source[0]) | (static_cast<uint32_t>(source[1]) << 8);
        destination[0] = static_cast<uint8_t>(((x >> 10) & 31) << 3);
        destination[1] = static_cast<uint8_t>(((x >> 5) & 31) << 3);
        destination[2] = static_cast<uint8_t>((x & 31) << 3);
        source += 2;
        destination += 3;
    } while (++i < count);
}
