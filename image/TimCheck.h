#ifndef KUVRO_IMAGE_TIMCHECK_H
#define KUVRO_IMAGE_TIMCHECK_H

#include <cstddef>
#include <cstdint>

#include "ByteOrder.h"

// Why a file cannot be converted. TIM_OK is 0; the decoder itself only ever
// answers 0 or 1, these codes tell the reason beside it.
enum TimStatus : int32_t {
    TIM_OK = 0,
    TIM_NOT_TIM,            // no TIM ID word (10 00 00 00) at offset 0
    TIM_UNSUPPORTED_KIND,   // flags word other than 2, 8 or 9
    TIM_TRUNCATED_HEADER,   // a header ends past the end of the file
    TIM_TRUNCATED_PALETTE,  // the 16 or 256 palette words run past the end
    TIM_TRUNCATED_PIXELS,   // the pixel rows run past the end
    TIM_BAD_WIDTH,          // W below 1
    TIM_BAD_HEIGHT,         // H below 0
    TIM_IMAGE_TOO_LARGE,    // the BMP file would not fit a signed 32-bit size
};

const char* TimStatusText(TimStatus status);

// The accepted TIM kinds, by their flags word.
enum TimKind : uint32_t {
    TIM_KIND_16BIT = 2,
    TIM_KIND_4BIT = 8,
    TIM_KIND_8BIT = 9,
};

// How listings name a kind: "16-bit", "4-bit" or "8-bit".
const char* TimKindName(uint32_t kind);

// File offsets of the TIM layout.
constexpr size_t kTimClutLengthAt = 8;  // CLUT kinds: the CLUT block's length
constexpr size_t kTimClutWordsAt = 20;  // CLUT kinds: the first palette word

// Everything the conversion needs, derived from a checked file.
struct TimLayout {
    uint32_t kind = 0;          // a TimKind: the flags word
    int32_t w = 0;              // W: row width in 16-bit units
    int32_t h = 0;              // H: number of rows
    size_t pixelsAt = 0;        // file offset of the first pixel row
    int32_t width = 0;          // picture width in pixels
    int32_t rowBytes = 0;       // pixel bytes in one BMP row
    int32_t stride = 0;         // rowBytes rounded up to a multiple of 4
    int32_t pixelOffset = 0;    // 54, 118 or 1078
    int32_t paletteEntries = 0; // 0, 16 or 256
    int32_t palettes = 0;       // whole palettes in the CLUT block, at least 1; 0 without
    int32_t bitCount = 0;       // 24, 4 or 8
    int32_t totalSize = 0;      // bytes of the whole BMP file
};

// Reads and checks the TIM held in data[0, length). Reads nothing outside
// that range and changes nothing; fills layout only when the result is TIM_OK.
TimStatus CheckTim(const uint8_t* data, size_t length, TimLayout* layout);

// As CheckTim for a file of length bytes of which head holds only the
// first headLength (at most length); reads nothing at or past headLength.
// Sets needed to how many leading bytes the answer takes: every byte
// before the pixel rows and the first palette's words when the file is
// accepted. When needed is more than headLength the answer is
// TIM_TRUNCATED_HEADER and means nothing yet: check again with that many.
TimStatus CheckTimHead(const uint8_t* head, size_t headLength, size_t length, TimLayout* layout, size_t* needed);

// File offset of the first colour word of palette n (0 to palettes - 1): a
// palette is paletteEntries consecutive words of the CLUT block's data.
inline size_t PaletteWordsAt(const TimLayout& layout, int32_t n)
{
    return kTimClutWordsAt + 2 * static_cast<size_t>(layout.paletteEntries) * static_cast<size_t>(n);
}

#endif
