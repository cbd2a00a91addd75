#ifndef KUVRO_TESTS_VIEWER_COMMON_BMPCOLOUR_H
#define KUVRO_TESTS_VIEWER_COMMON_BMPCOLOUR_H

// The colour of a pixel of the decoder's BMP file image, to compare with
// what a window paints.

#include <cstddef>
#include <cstdint>

#include "TimFixture.h"

inline uint32_t bmpRead16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}

// The colour (0xRRGGBB) at x, y (top row 0) of a bottom-up BMP file image
// of 4, 8 or 24 bits per pixel.
inline uint32_t bmpColour(const uint8_t* bmp, int x, int y)
{
    const auto width = static_cast<int32_t>(fixture::get32(bmp + 18));
    const auto height = static_cast<int32_t>(fixture::get32(bmp + 22));
    const uint32_t bits = bmpRead16(bmp + 28);
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const uint8_t* row = bmp + fixture::get32(bmp + 10) + static_cast<size_t>(height - 1 - y) * stride;
    const uint8_t* bgr = nullptr;
    if (bits == 24) {
        bgr = row + 3 * x;
    } else {
        const uint8_t byte = bits == 8 ? row[x] : row[x / 2];
        const uint8_t index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 15);
        bgr = bmp + 54 + 4 * index;
    }
    return static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

#endif
