/*
 * Checks the pixel converters against plain per-element arithmetic at every count and start
 * alignment a vector loop could split differently. Each test fills inputs from a fixed
 * pseudo-random sequence, surrounds the written range with a fill byte or word, and asserts both
 * the converted values and that the fill survives. Sources for the view converters are cut to
 * exactly the bytes they need, so an over-read shows under AddressSanitizer.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "CaseName.h"
#include "PixelConvert.h"

// The converters have vector loops for the bulk of a row and a plain loop
// for the rest; every count and alignment must give the per-element result.

namespace {

// Expected value of one 5-bit field of a colour word for Convert15To24: the field times 8, with no
// low bits filled, so 31 gives 248.
uint8_t channel(uint32_t word, int shift)
{
    return static_cast<uint8_t>(((word >> shift) & 31) * 8);
}

// Returns offset + 2 * count bytes from a fixed-seed recurrence, so every run sees the same data;
// the leading offset bytes let callers start at a misaligned address.
std::vector<uint8_t> words(size_t count, size_t offset)
{
    std::vector<uint8_t> bytes(offset + 2 * count);
    uint32_t seed = 12345;
    for (auto& b : bytes) {
        seed = seed * 1103515245 + 12345;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return bytes;
}

} // namespace

TEST(PixelConvert, Convert15To24MatchesPerElementAtEveryCountAndOffset)
{
    // Counts up to 70 with offsets 0 to 3 give each split between the vector bulk and the plain
    // tail at each byte alignment.
    for (int count = 1; count <= 70; ++count) {
        for (size_t offset = 0; offset < 4; ++offset) {
            const std::vector<uint8_t> source = words(static_cast<size_t>(count), offset);
            // Eight spare bytes after the 3 * count written ones, filled with 0xCD, catch a write
            // past the last pixel.
            std::vector<uint8_t> out(offset + 3 * static_cast<size_t>(count) + 8, 0xCD);
            Convert15To24(source.data() + offset, out.data() + offset, static_cast<int16_t>(count));
            for (int i = 0; i < count; ++i) {
                // Words are little-endian: the byte at the lower address holds bits 0 to 7.
                const uint32_t x = source[offset + 2 * i] | (source[offset + 2 * i + 1] << 8);
                const uint8_t* p = out.data() + offset + 3 * i;
                // The field at bit 10 comes out first and the field at bit 0 last, the reverse of
                // the word's own field order.
                ASSERT_EQ(p[0], channel(x, 10)) << count << "/" << offset << "/" << i;
                ASSERT_EQ(p[1], channel(x, 5)) << count << "/" << offset << "/" << i;
                ASSERT_EQ(p[2], channel(x, 0)) << count << "/" << offset << "/" << i;
            }
            // Nothing is written past the count's pixels.
            for (size_t i = offset + 3 * static_cast<size_t>(count); i < out.size(); ++i)
                ASSERT_EQ(out[i], 0xCD) << count << "/" << offset;
        }
    }
}

TEST(PixelConvert, Convert15To24CoversEveryColourWord)
{
    std::vector<uint8_t> source(2 * 65536);
    for (uint32_t x = 0; x < 65536; ++x) {
        source[2 * x] = static_cast<uint8_t>(x);
        source[2 * x + 1] = static_cast<uint8_t>(x >> 8);
    }
    std::vector<uint8_t> out(3 * 65536);
    // The count is int16_t, so at most 32767 pixels go in one call: rows 0 and 32768 cover words 0
    // to 32766 and 32768 to 65534, and the next two calls fill in words 32767 and 65535.
    for (uint32_t row = 0; row < 65536; row += 32768)
        Convert15To24(source.data() + 2 * row, out.data() + 3 * row, 32767);
    Convert15To24(source.data() + 2 * 32767, out.data() + 3 * 32767, 1);
    Convert15To24(source.data() + 2 * 65535, out.data() + 3 * 65535, 1);
    for (uint32_t x = 0; x < 65536; ++x) {
        ASSERT_EQ(out[3 * x], channel(x, 10)) << x;
        ASSERT_EQ(out[3 * x + 1], channel(x, 5)) << x;
        ASSERT_EQ(out[3 * x + 2], channel(x, 0)) << x;
    }
}

// SwapNibbles works in place; words() leaves count spare bytes after the range and offset bytes
// before it, and all of them must keep their values. For example, 0x3C becomes 0xC3.
TEST(PixelConvert, SwapNibblesMatchesPerElementAtEveryCountAndOffset)
{
    for (int count = 1; count <= 100; ++count) {
        for (size_t offset = 0; offset < 4; ++offset) {
            std::vector<uint8_t> bytes = words(static_cast<size_t>(count), offset);
            const std::vector<uint8_t> before = bytes;
            SwapNibbles(bytes.data() + offset, count);
            for (size_t i = 0; i < bytes.size(); ++i) {
                const bool inside = i >= offset && i < offset + static_cast<size_t>(count);
                const uint8_t b = before[i];
                ASSERT_EQ(bytes[i], inside ? static_cast<uint8_t>((b << 4) | (b >> 4)) : b)
                    << count << "/" << offset << "/" << i;
            }
        }
    }
}

// Source and destination alignments vary independently, sixteen pairs per count, and the source
// must come back unchanged.
TEST(PixelConvert, CopySwappedNibblesMatchesPerElementAtEveryCountAndAlignment)
{
    for (int count = 1; count <= 100; ++count) {
        for (size_t from = 0; from < 4; ++from) {
            for (size_t to = 0; to < 4; ++to) {
                const std::vector<uint8_t> source = words(static_cast<size_t>(count), from);
                const std::vector<uint8_t> before = source;
                // The to bytes before the range and the eight after it keep 0xA5, so a stray write
                // on either side fails.
                std::vector<uint8_t> destination(static_cast<size_t>(count) + to + 8, 0xA5);
                CopySwappedNibbles(source.data() + from, destination.data() + to, count);
                ASSERT_EQ(source, before);
                for (size_t i = 0; i < destination.size(); ++i) {
                    const bool inside = i >= to && i < to + static_cast<size_t>(count);
                    const uint8_t b = inside ? source[from + i - to] : 0;
                    ASSERT_EQ(destination[i], inside ? static_cast<uint8_t>((b << 4) | (b >> 4)) : 0xA5)
                        << count << "/" << from << "/" << to << "/" << i;
                }
            }
        }
    }
}

// The converters for the view: each count from 0 and each alignment gives
// the per-pixel result, and nothing past the count is read into the result
// or written.

TEST(PixelConvert, BgrToScreenMatchesPerPixelAtEveryCountAndOffset)
{
    // Count 0 is included: the converter must then write nothing.
    for (int count = 0; count <= 70; ++count) {
        for (size_t offset = 0; offset < 4; ++offset) {
            // Exactly the count's bytes: a vector loop reading past them
            // would show under AddressSanitizer.
            const std::vector<uint8_t> padded = words(3 * static_cast<size_t>(count), offset);
            // The source is a copy of exactly 3 * count bytes, so its start no longer follows
            // offset; an odd offset only moves the output by one word.
            const std::vector<uint8_t> source(padded.begin() + static_cast<std::ptrdiff_t>(offset),
                                              padded.begin() + static_cast<std::ptrdiff_t>(offset) + 3 * count);
            std::vector<uint32_t> out(static_cast<size_t>(count) + 4, 0xCDCDCDCDu);
            BgrToScreen(source.data(), out.data() + offset % 2, count);
            for (int x = 0; x < count; ++x) {
                const uint8_t* p = source.data() + 3 * x;
                // Each pixel is three bytes: the third goes to bits 16 to 23, the first to bits 0
                // to 7, and the top byte is 0xFF.
                ASSERT_EQ(out[offset % 2 + x], 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0])
                    << count << "/" << offset << "/" << x;
            }
            for (size_t i = 0; i < out.size(); ++i)
                if (i < offset % 2 || i >= offset % 2 + static_cast<size_t>(count)) {
                    ASSERT_EQ(out[i], 0xCDCDCDCDu) << count << "/" << offset << "/" << i;
                }
        }
    }
}

TEST(PixelConvert, IndicesToScreenMatchesPerPixelAtEveryCountAndOffset)
{
    // A 256-entry table of opaque colours, one per possible index byte.
    std::vector<uint32_t> colours(256);
    for (uint32_t i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | (i * 0x010307u & 0xFFFFFFu);
    for (int count = 0; count <= 70; ++count) {
        for (size_t offset = 0; offset < 4; ++offset) {
            const std::vector<uint8_t> source = words(static_cast<size_t>(count), offset);
            std::vector<uint32_t> out(static_cast<size_t>(count) + 4, 0xCDCDCDCDu);
            // Each source byte picks one table entry; only count of the offset + 2 * count bytes
            // are used.
            IndicesToScreen(source.data() + offset, colours.data(), out.data() + offset % 2, count);
            for (int x = 0; x < count; ++x)
                ASSERT_EQ(out[offset % 2 + x], colours[source[offset + x]]) << count << "/" << offset << "/" << x;
            for (size_t i = 0; i < out.size(); ++i)
                if (i < offset % 2 || i >= offset % 2 + static_cast<size_t>(count)) {
                    ASSERT_EQ(out[i], 0xCDCDCDCDu) << count << "/" << offset << "/" << i;
                }
        }
    }
}

namespace {

struct NibbleOrderCase {
    const char* name;
    NibbleOrder order;
};

class NibblesToScreenTest : public testing::TestWithParam<NibbleOrderCase> {};

} // namespace

// Every first pixel (left or right half of a byte) and count give the
// colour of each pixel's own nibble; nothing past the last pixel's byte is
// read and only count pixels are written.
TEST_P(NibblesToScreenTest, MatchesPerPixelAtEveryFirstPixelAndCount)
{
    const NibbleOrder order = GetParam().order;
    std::vector<uint32_t> colours(16);
    for (uint32_t i = 0; i < 16; ++i)
        colours[i] = 0xFF000000u | (i * 0x0B0705u + 0x102030u);
    // NibblePairs fills a 256-entry table of 64-bit values from the 16 colours and the order, and
    // NibblesToScreen is given only this table, not the colours.
    std::vector<uint64_t> pairs(256);
    NibblePairs(colours.data(), order, pairs.data());
    const std::vector<uint8_t> row = words(40, 0);  // 160 pixels
    // Pixel x sits in byte x / 2 and even x is the left pixel; LeftInHighHalf puts the left pixel
    // in bits 4 to 7, so under LeftInLowHalf pixel 3, the right pixel of byte 1, takes that byte's
    // bits 4 to 7.
    auto nibbleAt = [&](int x) {
        const uint8_t byte = row[static_cast<size_t>(x / 2)];
        const bool left = x % 2 == 0;
        return left == (order == NibbleOrder::LeftInHighHalf) ? byte >> 4 : byte & 15;
    };
    // first runs from 0 to 5, so the first pixel falls in both halves of bytes 0 to 2.
    for (int first = 0; first < 6; ++first) {
        for (int count = 0; count <= 70; ++count) {
            // The row ends with the byte of the last pixel: reading past
            // it would show under AddressSanitizer.
            const size_t end = static_cast<size_t>(first + count + 1) / 2;
            // For first 3 and count 4 the pixels are 3 to 6, the last of them in byte 3, and end
            // is (3 + 4 + 1) / 2 = 4 bytes.
            const std::vector<uint8_t> bytes(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<uint32_t> out(static_cast<size_t>(count) + 2, 0xCDCDCDCDu);
            // Writing starts at out[1], so the first and last words stay as sentinels for a write
            // before the first pixel or after the count.
            NibblesToScreen(bytes.data(), first, pairs.data(), out.data() + 1, count);
            for (int x = 0; x < count; ++x)
                ASSERT_EQ(out[1 + static_cast<size_t>(x)], colours[static_cast<size_t>(nibbleAt(first + x))])
                    << first << "/" << count << "/" << x;
            ASSERT_EQ(out.front(), 0xCDCDCDCDu) << first << "/" << count;
            ASSERT_EQ(out.back(), 0xCDCDCDCDu) << first << "/" << count;
        }
    }
}

// The whole first and count sweep runs once for each nibble order.
INSTANTIATE_TEST_SUITE_P(Orders, NibblesToScreenTest,
                         testing::Values(NibbleOrderCase{"LeftInHighHalf", NibbleOrder::LeftInHighHalf},
                                         NibbleOrderCase{"LeftInLowHalf", NibbleOrder::LeftInLowHalf}),
                         CaseName());
