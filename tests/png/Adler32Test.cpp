// The image data's checksum against zlib's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <zlib.h>

#include "Adler32.h"

namespace {

// Bytes with the given value everywhere, or pseudo-random ones (value < 0).
std::vector<uint8_t> bytes(size_t n, int value, uint32_t seed = 1)
{
    // Every byte advances the seed, even when a fixed value is asked for, so a seed gives the same
    // bytes on every run; the byte kept is bits 16 to 23 of the state.
    std::vector<uint8_t> b(n);
    for (auto& v : b) {
        seed = seed * 1103515245 + 12345;
        v = static_cast<uint8_t>(value >= 0 ? value : static_cast<int>(seed >> 16));
    }
    return b;
}

// zlib's adler32 is the reference; every length passed here, at most 300000, fits in its uInt.
uint32_t zlibAdler(uint32_t adler, const uint8_t* data, size_t length)
{
    return static_cast<uint32_t>(adler32(adler, data, static_cast<uInt>(length)));
}

TEST(Adler32, SameAsZlibForEveryLengthOffsetAndStart)
{
    // 0xFF bytes make the largest sums, where an overflow would show.
    for (const int value : {-1, 0xFF, 0}) {
        const std::vector<uint8_t> data = bytes(300000, value);
        for (const size_t offset : {0, 1, 7, 31}) {
            // Lengths on each side of 32 and 64, and around 5552 (the most 0xFF bytes both sums
            // take before they must be reduced, as zlib's NMAX) and twice 5552.
            for (const size_t length : {size_t{0}, size_t{1}, size_t{31}, size_t{32}, size_t{63}, size_t{64},
                                        size_t{65}, size_t{5535}, size_t{5536}, size_t{5552}, size_t{5600},
                                        size_t{11104}, size_t{299000}}) {
                // 0xFFF0FFF0 starts both sums at 65520, the largest value below the modulus 65521.
                for (const uint32_t start : {1u, 0xFFF0FFF0u, 0x12345678u % 65521u}) {
                    ASSERT_EQ(Adler32(start, data.data() + offset, length),
                              zlibAdler(start, data.data() + offset, length))
                        << "bytes " << value << ", offset " << offset << ", length " << length << ", start "
                        << start;
                }
            }
        }
    }
}

TEST(Adler32, PiecesAddUpToTheWhole)
{
    const std::vector<uint8_t> data = bytes(100000, -1, 9);
    uint32_t adler = 1;
    // Steps run 1, 4, 13, 40, 121, 364, 1093, 3280, 840, and so on. They never exceed 9001, so
    // pieces are both tiny and longer than 5552. The last piece is cut to what remains.
    for (size_t at = 0, step = 1; at < data.size(); at += step, step = step * 3 % 9001 + 1)
        adler = Adler32(adler, data.data() + at, std::min(step, data.size() - at));
    EXPECT_EQ(adler, zlibAdler(1, data.data(), data.size()));
}

} // namespace
