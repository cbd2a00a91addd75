#ifndef KUVRO_TESTS_TIMFIXTURE_H
#define KUVRO_TESTS_TIMFIXTURE_H

// Builds small TIM files byte by byte for the tests.

#include <cstdint>
#include <string>
#include <vector>

#include "TimWriter.h"

namespace fixture {

using timwriter::Bytes;
using timwriter::put16;
using timwriter::put32;
using timwriter::tim16;
using timwriter::timIndexed;

inline uint32_t get32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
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
