#ifndef KUVRO_PLATFORM_BMPLAYOUT_H
#define KUVRO_PLATFORM_BMPLAYOUT_H

// The layout of a BMP file image, read from its headers and checked before
// any pixel is touched: the three uncompressed layouts a bitmap takes
// (4-bit and 8-bit with a colour table, 24-bit), bottom-up or top-down rows.

#include <cstddef>
#include <cstdint>

struct TBmpLayout {
    int32_t Width = 0;
    int32_t Height = 0;          // always positive; see TopDown
    int BitCount = 0;            // 4, 8 or 24
    bool TopDown = false;        // first row in the file is the top row
    size_t PaletteOffset = 0;    // colour table: 4 bytes (B, G, R, 0) each
    int PaletteCount = 0;        // 0 for 24-bit
    size_t PixelOffset = 0;      // first row in the file
    size_t Stride = 0;           // bytes per row, a multiple of 4
    size_t FileSize = 0;         // bytes the pixels need: PixelOffset + Stride * Height
};

enum class TBmpCheck {
    Valid,
    Empty,    // a BMP with a width or a height of 0: no pixels
    Invalid,  // not a BMP, another layout, or a header that does not fit the bytes
};

// Reads and checks the headers of the size bytes at bytes. Nothing in
// layout is used unless the result is Valid.
TBmpCheck CheckBmpLayout(const uint8_t* bytes, size_t size, TBmpLayout& layout);

#endif
