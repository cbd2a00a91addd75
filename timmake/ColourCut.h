#ifndef KUVRO_TIMMAKE_COLOURCUT_H
#define KUVRO_TIMMAKE_COLOURCUT_H

// 8-bit colours back to TIM colour words: each channel keeps its top five
// bits (v >> 3), which gives back the words of the PNG output ((v << 3) |
// (v >> 2)) and of the BMP output (v << 3). The alpha mode undoes the PNG
// output's:
//   NONE:  alpha is ignored, no STP bit is set; black is 0x0000.
//   BLACK: alpha 0 is 0x0000 whatever the colour; opaque black is 0x8000.
//   STP:   as BLACK, and an alpha of 1 to 254 sets the STP bit.

#include <cstdint>

#include "ColourWord.h"
#include "Picture.h"
#include "PixelExpand.h"

inline uint32_t Rgb15Of(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint32_t>(r >> 3) | static_cast<uint32_t>(g >> 3) << 5 | static_cast<uint32_t>(b >> 3) << 10;
}

inline uint16_t WordOf(const Rgba& c, AlphaMode mode)
{
    const uint32_t rgb = Rgb15Of(c.r, c.g, c.b);
    if (mode == AlphaMode::NONE)
        return static_cast<uint16_t>(rgb);
    if (c.a == 0)
        return 0;
    if (rgb == 0 || (mode == AlphaMode::STP && c.a != 255))
        return static_cast<uint16_t>(rgb | kStpBit);
    return static_cast<uint16_t>(rgb);
}

// What a colour word looks like in a picture made in mode: two words of
// the same look cannot be told apart there. 0x10000 is "not drawn".
inline uint32_t LookOfWord(uint32_t word, AlphaMode mode)
{
    if (mode == AlphaMode::NONE)
        return word & 0x7FFF;
    if (word == 0)
        return 0x10000;
    if (mode == AlphaMode::STP)
        return word;
    return word & 0x7FFF;
}

// The look of a picture's colour in mode, comparable with LookOfWord.
inline uint32_t LookOfColour(const Rgba& c, AlphaMode mode)
{
    const uint32_t rgb = Rgb15Of(c.r, c.g, c.b);
    if (mode == AlphaMode::NONE)
        return rgb;
    if (c.a == 0)
        return 0x10000;
    if (mode == AlphaMode::STP && (c.a != 255 || rgb == 0))
        return rgb | kStpBit;
    return rgb;
}

#endif
