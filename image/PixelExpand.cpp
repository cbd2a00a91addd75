#include "PixelExpand.h"

#include "ByteOrder.h"

namespace {

inline void writeRgb(uint32_t word, uint8_t* destination)
{
    destination[0] = ExpandTo8(RedOf(word));
    destination[1] = ExpandTo8(GreenOf(word));
    destination[2] = ExpandTo8(BlueOf(word));
}

} // namespace

void Convert15ToRgb(const uint8_t* source, uint8_t* destination, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        writeRgb(ReadU16(source), destination);
        source += 2;
        destination += 3;
    }
}

void Convert15ToRgba(const uint8_t* source, uint8_t* destination, int32_t count, AlphaMode mode)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t word = ReadU16(source);
        writeRgb(word, destination);
        destination[3] = AlphaOf(word, mode);
        source += 2;
        destination += 4;
    }
}

void ExpandPalette(const uint8_t* source, int32_t count, AlphaMode mode, uint8_t* rgb, uint8_t* alpha)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t word = ReadU16(source + 2 * i);
        writeRgb(word, rgb + 3 * i);
        alpha[i] = AlphaOf(word, mode);
    }
}
