/*
 * Checks Convert15ToRgb, Convert15ToRgba and ExpandPalette on single words against expected
 * channels and the alpha of each mode, then every word of a 65536-pixel row, then an odd source
 * address and a zero count. Channels are widened from 5 to 8 bits by copying their top bits into
 * the low ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "PixelExpand.h"

// Colour words to 8 bits per channel with the console's transparency.

namespace {

// Lays each word out low byte first, the order the converters read.
std::vector<uint8_t> wordBytes(const std::vector<uint16_t>& words)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

struct AlphaCase {
    const char* name;
    uint16_t word;
    uint8_t red, green, blue;
    uint8_t none, black, stp; // alpha in each mode
};

class ExpandWord : public testing::TestWithParam<AlphaCase> {};

TEST_P(ExpandWord, GivesReplicatedChannelsAndTheModesAlpha)
{
    const AlphaCase& c = GetParam();
    const std::vector<uint8_t> source = wordBytes({c.word});
    uint8_t rgb[3] = {};
    Convert15ToRgb(source.data(), rgb, 1);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), (std::vector<uint8_t>{c.red, c.green, c.blue}));

    const AlphaMode modes[] = {AlphaMode::NONE, AlphaMode::BLACK, AlphaMode::STP};
    const uint8_t alphas[] = {c.none, c.black, c.stp};
    for (int m = 0; m < 3; ++m) {
        uint8_t rgba[4] = {};
        Convert15ToRgba(source.data(), rgba, 1, modes[m]);
        EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4), (std::vector<uint8_t>{c.red, c.green, c.blue, alphas[m]}))
            << "mode " << m;
        uint8_t entry[3] = {};
        // Starting at 1, a value no row expects, makes a missing write to alpha fail.
        uint8_t alpha = 1;
        ExpandPalette(source.data(), 1, modes[m], entry, &alpha);
        EXPECT_EQ(std::vector<uint8_t>(entry, entry + 3), (std::vector<uint8_t>{c.red, c.green, c.blue}));
        EXPECT_EQ(alpha, alphas[m]) << "mode " << m;
    }
}

// Per these rows, NONE gives 255 each time, BLACK gives 0 only for 0x0000, and STP gives 0 for
// 0x0000, 128 with bit 15 set and 255 otherwise. For example, 0x1234 has red 20, green 17 and blue
// 4, widened to 0xA5, 0x8C and 0x21.
INSTANTIATE_TEST_SUITE_P(Words, ExpandWord, testing::Values(
    AlphaCase{"black_not_drawn", 0x0000, 0, 0, 0, 255, 0, 0},
    AlphaCase{"black_with_stp", 0x8000, 0, 0, 0, 255, 255, 128},
    AlphaCase{"white_is_255", 0x7FFF, 255, 255, 255, 255, 255, 255},
    AlphaCase{"white_with_stp", 0xFFFF, 255, 255, 255, 255, 255, 128},
    AlphaCase{"red", 0x001F, 255, 0, 0, 255, 255, 255},
    AlphaCase{"green", 0x03E0, 0, 255, 0, 255, 255, 255},
    AlphaCase{"blue_with_stp", 0xFC00, 0, 0, 255, 255, 255, 128},
    AlphaCase{"darkest_red", 0x0001, 8, 0, 0, 255, 255, 255},
    AlphaCase{"mixed", 0x1234, 0xA5, 0x8C, 0x21, 255, 255, 255}),
    CaseName());

TEST(Expand, EveryColourWordOfARow)
{
    std::vector<uint16_t> words(65536);
    for (uint32_t x = 0; x < 65536; ++x)
        words[x] = static_cast<uint16_t>(x);
    const std::vector<uint8_t> source = wordBytes(words);
    // One spare 0xCD byte after each output catches a write past the count.
    std::vector<uint8_t> rgb(3 * 65536 + 1, 0xCD);
    std::vector<uint8_t> rgba(4 * 65536 + 1, 0xCD);
    Convert15ToRgb(source.data(), rgb.data(), 65536);
    Convert15ToRgba(source.data(), rgba.data(), 65536, AlphaMode::STP);
    // The top three bits are copied down: 31 gives 248 | 7 = 255, and 1 gives 8.
    const auto expand = [](uint32_t v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); };
    for (uint32_t x = 0; x < 65536; ++x) {
        const uint8_t r = expand(x & 31), g = expand((x >> 5) & 31), b = expand((x >> 10) & 31);
        ASSERT_EQ(rgb[3 * x], r) << x;
        ASSERT_EQ(rgb[3 * x + 1], g) << x;
        ASSERT_EQ(rgb[3 * x + 2], b) << x;
        ASSERT_EQ(rgba[4 * x], r) << x;
        // Under STP, word 0x8000 gets 128 while 0x0000 gets 0.
        ASSERT_EQ(rgba[4 * x + 3], x == 0 ? 0 : (x & 0x8000) ? 128 : 255) << x;
    }
    EXPECT_EQ(rgb.back(), 0xCD) << "nothing written past the count";
    EXPECT_EQ(rgba.back(), 0xCD);
}

TEST(Expand, OddSourceOffsetAndCountZero)
{
    // Starting at index 1 gives an odd address; bytes 0xFF and 0x7F form word 0x7FFF, which is
    // white.
    std::vector<uint8_t> source = {0xEE, 0xFF, 0x7F};
    uint8_t rgb[3] = {1, 2, 3};
    Convert15ToRgb(source.data() + 1, rgb, 0);
    EXPECT_EQ(rgb[0], 1);
    Convert15ToRgb(source.data() + 1, rgb, 1);
    EXPECT_EQ(std::vector<uint8_t>(rgb, rgb + 3), (std::vector<uint8_t>{255, 255, 255}));
}

} // namespace
