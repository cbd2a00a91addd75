#ifndef KUVRO_IMAGE_TIMWRITER_H
#define KUVRO_IMAGE_TIMWRITER_H

// Writes TIM files of the three accepted kinds byte by byte: the sample
// pictures, the test fixtures and the benchmark pictures are all made here.
// The program itself never writes a TIM file.

#include <cstdint>
#include <vector>

namespace timwriter {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put32(Bytes& b, uint32_t v)
{
    put16(b, v);
    put16(b, v >> 16);
}

// Where a block goes in the console's frame buffer.
struct Place {
    uint16_t x = 0;
    uint16_t y = 0;
};

// The pixel block: length, place, W (16-bit units), H, then the rows.
inline void putPixelBlock(Bytes& b, int16_t w, int16_t h, const Bytes& rows, Place place)
{
    put32(b, 12 + static_cast<uint32_t>(rows.size()));
    put16(b, place.x);
    put16(b, place.y);
    put16(b, static_cast<uint16_t>(w));
    put16(b, static_cast<uint16_t>(h));
    b.insert(b.end(), rows.begin(), rows.end());
}

// A 16-bit TIM of W x H colour words, top row first.
inline Bytes tim16(int16_t w, int16_t h, const std::vector<uint16_t>& words, Place place = {})
{
    Bytes rows;
    rows.reserve(words.size() * 2);
    for (uint16_t x : words)
        put16(rows, x);
    Bytes b;
    put32(b, 0x10);
    put32(b, 2);
    putPixelBlock(b, w, h, rows, place);
    return b;
}

// An indexed TIM (flags 8: 4-bit, 9: 8-bit) with the CLUT words as one row
// at (0, 480) and the pixel bytes as given. clutLength, when not negative,
// replaces the honest 12 + 2 * clut.size().
inline Bytes timIndexed(uint32_t flags, const std::vector<uint16_t>& clut, int16_t w, int16_t h,
                        const Bytes& pixels, int64_t clutLength = -1, Place place = {})
{
    Bytes b;
    put32(b, 0x10);
    put32(b, flags);
    const uint32_t honest = 12 + static_cast<uint32_t>(clut.size()) * 2;
    put32(b, clutLength < 0 ? honest : static_cast<uint32_t>(clutLength));
    put16(b, 0);
    put16(b, 480);
    put16(b, static_cast<uint32_t>(clut.size()));
    put16(b, 1);
    for (uint16_t x : clut)
        put16(b, x);
    putPixelBlock(b, w, h, pixels, place);
    return b;
}

} // namespace timwriter

#endif
