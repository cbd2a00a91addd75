#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "ScreenPixels.h"

namespace {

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

// The converters for the view: each count from 0 and each alignment gives
// the per-pixel result, and nothing past the count is read into the result
// or written.

TEST(ScreenPixels, BgrToScreenMatchesPerPixelAtEveryCountAndOffset)
{
    for (int count = 0; count <= 70; ++count) {
        for (size_t offset = 0; offset < 4; ++offset) {
            // Exactly the count's bytes: a vector loop reading past them
            // would show under AddressSanitizer.
            const std::vector<uint8_t> padded = words(3 * static_cast<size_t>(count), offset);
            const std::vector<uint8_t> source(padded.begin() + static_cast<std::ptrdiff_t>(offset),
                                              padded.begin() + static_cast<std::ptrdiff_t>(offset) + 3 * count);
            std::vector<uint32_t> out(static_cast<size_t>(count) + 4, 0xCDCDCDCDu);
            BgrToScreen(source.data(), out.data() + offset % 2, count);
            for (int x = 0; x < count; ++x) {
                const uint8_t* p = source.data() + 3 * x;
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

TEST(ScreenPixels, IndicesToScreenMatchesPerPixelAtEveryCountAndOffset)
{
    std::vector<uint32_t> colours(256);
    for (uint32_t i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | (i * 0x010307u & 0xFFFFFFu);
    for (int count = 0; count <= 70; ++count) {
        for (size_t offset = 0; offset < 4; ++offset) {
            const std::vector<uint8_t> source = words(static_cast<size_t>(count), offset);
            std::vector<uint32_t> out(static_cast<size_t>(count) + 4, 0xCDCDCDCDu);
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

// Every first pixel (left or right half of a byte) and count give the
// colour of each pixel's own nibble; nothing past the last pixel's byte is
// read and only count pixels are written.
TEST(ScreenPixels, NibblesToScreenMatchesPerPixelAtEveryFirstPixelAndCount)
{
    std::vector<uint32_t> colours(16);
    for (uint32_t i = 0; i < 16; ++i)
        colours[i] = 0xFF000000u | (i * 0x0B0705u + 0x102030u);
    std::vector<uint64_t> pairs(256);
    NibblePairs(colours.data(), pairs.data());
    const std::vector<uint8_t> row = words(40, 0);  // 160 pixels
    auto nibbleAt = [&](int x) {
        const uint8_t byte = row[static_cast<size_t>(x / 2)];
        return x % 2 == 0 ? byte >> 4 : byte & 15;  // the left pixel in the high half
    };
    for (int first = 0; first < 6; ++first) {
        for (int count = 0; count <= 70; ++count) {
            // The row ends with the byte of the last pixel: reading past
            // it would show under AddressSanitizer.
            const size_t end = static_cast<size_t>(first + count + 1) / 2;
            const std::vector<uint8_t> bytes(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<uint32_t> out(static_cast<size_t>(count) + 2, 0xCDCDCDCDu);
            NibblesToScreen(bytes.data(), first, pairs.data(), out.data() + 1, count);
            for (int x = 0; x < count; ++x)
                ASSERT_EQ(out[1 + static_cast<size_t>(x)], colours[static_cast<size_t>(nibbleAt(first + x))])
                    << first << "/" << count << "/" << x;
            ASSERT_EQ(out.front(), 0xCDCDCDCDu) << first << "/" << count;
            ASSERT_EQ(out.back(), 0xCDCDCDCDu) << first << "/" << count;
        }
    }
}
