#ifndef KUVRO_IMAGE_PIXELEXPAND_H
#define KUVRO_IMAGE_PIXELEXPAND_H

#include <cstdint>

#include "ColourWord.h"

// Converters to 8 bits per channel for outputs that keep full white and the
// console's transparency (PNG). Channels expand by bit replication,
// (v << 3) | (v >> 2). Colour words are read little-endian from byte
// pointers, so odd offsets are fine; a count of 0 converts nothing.

// How the transparency of a colour word becomes an alpha value.
enum class AlphaMode {
    NONE,  // every word opaque (255)
    BLACK, // the word 0x0000 is not drawn (0); every other word is opaque
    STP,   // as BLACK, and a word with the STP bit set is semi-transparent (128)
};

inline uint8_t AlphaOf(uint32_t word, AlphaMode mode)
{
    if (mode == AlphaMode::NONE)
        return 255;
    if (word == 0)
        return 0;
    if (mode == AlphaMode::STP && (word & kStpBit) != 0)
        return 128;
    return 255;
}

// count colour words into 3-byte pixels: red, green, blue.
void Convert15ToRgb(const uint8_t* source, uint8_t* destination, int32_t count);

// count colour words into 4-byte pixels: red, green, blue, alpha.
void Convert15ToRgba(const uint8_t* source, uint8_t* destination, int32_t count, AlphaMode mode);

// count palette words into count red, green, blue triples in rgb and count
// alpha values in alpha.
void ExpandPalette(const uint8_t* source, int32_t count, AlphaMode mode, uint8_t* rgb, uint8_t* alpha);

#endif
