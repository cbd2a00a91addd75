#ifndef KUVRO_TESTS_TIMFIXTURE_H
#define KUVRO_TESTS_TIMFIXTURE_H

// Builds small TIM files byte by byte for the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace fixture {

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

inline uint32_t get32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A 16-bit TIM of w x h colour words (row-major, top row first).
inline Bytes tim16(int16_t w, int16_t h, const std::vector<uint16_t>& words)
{
    Bytes b;
    put32(b, 0x10);
    put32(b, 2);
    put32(b, 12 + static_cast<uint32_t>(words.size()) * 2);
    put16(b, 0);
    put16(b, 0);
    put16(b, static_cast<uint16_t>(w));
    put16(b, static_cast<uint16_t>(h));
    for (uint16_t x : words)
        put16(b, x);
    return b;
}

// An indexed TIM (flags 8 or 9) with the given CLUT words and pixel bytes.
// clutLength defaults to the honest 12 + 2 * clut.size().
inline Bytes timIndexed(uint32_t flags, const std::vector<uint16_t>& clut, int16_t w, int16_t h,
                        const Bytes& pixels, int64_t clutLength = -1)
{
    Bytes b;
    put32(b, 0x10);
    put32(b, flags);
    const uint32_t honest = 12 + static_cast<uint32_t>(clut.size()) * 2;
    put32(b, clutLength < 0 ? honest : static_cast<uint32_t>(clutLength));
    put16(b, 0);
    put16(b, 480);
    put16(b, static_cast<uint16_t>(clut.size()));
    put16(b, 1);
    for (uint16_t x : clut)
        put16(b, x);
    put32(b, 12 + static_cast<uint32_t>(pixels.size()));
    put16(b, 0);
    put16(b, 0);
    put16(b, static_cast<uint16_t>(w));
    put16(b, static_cast<uint16_t>(h));
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// A 16-entry or 256-entry ramp palette that makes every index tell apart.
inline std::vector<uint16_t> rampClut(int entries)
{
    std::vector<uint16_t> c;
    for (int i = 0; i < entries; ++i)
        c.push_back(static_cast<uint16_t>((i & 31) | ((i >> 3) & 31) << 5 | ((31 - (i & 31)) << 10)));
    return c;
}

inline Bytes sequence(size_t n, uint8_t start = 0)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(start + i);
    return b;
}

// Copies of b with one byte set, one little-endian word set, or cut short.
inline Bytes withByte(Bytes b, size_t at, uint8_t value)
{
    b[at] = value;
    return b;
}

inline Bytes withWord(Bytes b, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return b;
}

inline Bytes cut(Bytes b, size_t length)
{
    b.resize(length);
    return b;
}

} // namespace fixture

#endif
