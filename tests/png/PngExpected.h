#ifndef KUVRO_TESTS_PNG_PNGEXPECTED_H
#define KUVRO_TESTS_PNG_PNGEXPECTED_H

// What a PNG must hold for a TIM colour word, worked out here from the
// rules and not from the converter's code.

#include <cstdint>

#include "PixelExpand.h"

// A 5-bit channel with its top bits repeated below it: 0 stays 0, 31 is 255.
inline uint8_t expand(uint32_t v)
{
    return static_cast<uint8_t>(v << 3 | v >> 2);
}

// The colour of a word as 0xRRGGBB.
inline uint32_t rgbOf(uint16_t word)
{
    return static_cast<uint32_t>(expand(word & 31)) << 16 | static_cast<uint32_t>(expand((word >> 5) & 31)) << 8
        | expand((word >> 10) & 31);
}

inline uint8_t alphaOf(uint16_t word, AlphaMode mode)
{
    switch (mode) {
    case AlphaMode::NONE: return 255;
    case AlphaMode::BLACK: return word == 0 ? 0 : 255;
    case AlphaMode::STP: return word == 0 ? 0 : word >= 0x8000 ? 128 : 255;
    }
    return 0;
}

#endif
