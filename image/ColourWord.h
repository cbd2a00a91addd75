#ifndef KUVRO_IMAGE_COLOURWORD_H
#define KUVRO_IMAGE_COLOURWORD_H

#include <cstdint>

// The TIM colour word: red in bits 0 to 4, green in 5 to 9, blue in 10 to
// 14, and bit 15 the semi-transparency (STP) bit.

constexpr uint32_t kStpBit = 0x8000;

inline uint32_t RedOf(uint32_t word)
{
    return word & 31;
}

inline uint32_t GreenOf(uint32_t word)
{
    return (word >> 5) & 31;
}

inline uint32_t BlueOf(uint32_t word)
{
    return (word >> 10) & 31;
}

// A 5-bit channel as the BMP output has it: v * 8, so white is 248.
inline uint8_t ScaleTo8(uint32_t v)
{
    return static_cast<uint8_t>(v << 3);
}

// A 5-bit channel by bit replication, so white is 255: the PNG output's.
inline uint8_t ExpandTo8(uint32_t v)
{
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}

// The BMP's pixel of a colour word: blue, green, red.
inline void WriteBmpPixel(uint32_t word, uint8_t* destination)
{
    destination[0] = ScaleTo8(BlueOf(word));
    destination[1] = ScaleTo8(GreenOf(word));
    destination[2] = ScaleTo8(RedOf(word));
}

#endif
