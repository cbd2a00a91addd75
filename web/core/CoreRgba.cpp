/*
 * Converts a checked TIM's pixel rows, row by row, into four-byte RGBA pixels in out, which must
 * hold 4 × width × h bytes. 16-bit rows go through Convert15ToRgba. Indexed rows look up each
 * index in an RGBA table built from the chosen palette.
 */
#include "CoreRgba.h"

#include <cstddef>

void MakeRgba(const uint8_t* file, const TimLayout& layout, int32_t palette, AlphaMode alpha, uint8_t* out)
{
    const uint8_t* rows = file + layout.pixelsAt;
    // Each source row is 2 × layout.w bytes. The 8-bit loop writes one pixel per byte, and the
    // 4-bit loop writes two.
    const size_t sourceRow = 2 * static_cast<size_t>(layout.w);
    const size_t outRow = 4 * static_cast<size_t>(layout.width);
    if (layout.kind == TIM_KIND_16BIT) {
        for (int32_t y = 0; y < layout.h; ++y)
            Convert15ToRgba(rows + y * sourceRow, out + y * outRow, layout.width, alpha);
        return;
    }
    // The PNG's PLTE and tRNS, as one colour per index.
    uint8_t rgb[3 * 256];
    uint8_t alphas[256];
    ExpandPalette(file + PaletteWordsAt(layout, palette), layout.paletteEntries, alpha, rgb, alphas);
    // Merging the colour and alpha tables lets put copy four bytes per pixel with a single index.
    uint8_t colours[4 * 256];
    const size_t entries = static_cast<size_t>(layout.paletteEntries);
    for (size_t i = 0; i < entries; ++i) {
        colours[4 * i] = rgb[3 * i];
        colours[4 * i + 1] = rgb[3 * i + 1];
        colours[4 * i + 2] = rgb[3 * i + 2];
        colours[4 * i + 3] = alphas[i];
    }
    const auto put = [&colours](uint8_t* to, size_t index) {
        const uint8_t* from = colours + 4 * index;
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = from[3];
    };
    for (int32_t y = 0; y < layout.h; ++y) {
        const uint8_t* in = rows + y * sourceRow;
        uint8_t* to = out + y * outRow;
        if (layout.kind == TIM_KIND_8BIT) {
            for (size_t x = 0; x < sourceRow; ++x)
                put(to + 4 * x, in[x]);
            continue;
        }
        // 4-bit: the left pixel of a byte is its low nibble.
        for (size_t x = 0; x < sourceRow; ++x) {
            // Example: byte 0x3A gives index 10 for the left pixel, then 3.
            put(to + 8 * x, in[x] & 0x0Fu);
            put(to + 8 * x + 4, in[x] >> 4u);
        }
    }
}
