// What every quantized picture must be: at most the colours asked for,
// an index for each pixel into a palette without unused or repeated
// entries, 0x0000 exactly where the picture has it and nowhere else, and
// the picture itself when it has no more words than colours.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "CaseName.h"
#include "QuantizePictures.h"

namespace {

struct Case {
    const char* name;
    std::function<Words()> picture;
    int32_t colours;
    bool dither;
};

Words single(int32_t width, int32_t height, uint16_t word)
{
    return Words{width, height, std::vector<uint16_t>(static_cast<size_t>(width) * static_cast<size_t>(height), word)};
}

const Case kCases[] = {
    {"photo_16", [] { return photo(64, false, false); }, 16, false},
    {"photo_256", [] { return photo(64, false, false); }, 256, false},
    {"photo_16_dither", [] { return photo(64, false, false); }, 16, true},
    {"photo_256_dither", [] { return photo(64, false, false); }, 256, true},
    {"photo_transparent_stp_16", [] { return photo(64, true, true); }, 16, false},
    {"photo_transparent_stp_256_dither", [] { return photo(64, true, true); }, 256, true},
    {"photo_transparent_2", [] { return photo(32, true, false); }, 2, false},
    {"photo_2_dither", [] { return photo(32, false, false); }, 2, true},
    {"one_pixel_transparent", [] { return single(1, 1, 0x0000); }, 16, false},
    {"one_pixel_black", [] { return single(1, 1, 0x8000); }, 16, true},
    {"one_pixel_white", [] { return single(1, 1, 0x7FFF); }, 256, false},
    {"one_colour", [] { return single(9, 7, 0x1234); }, 16, true},
    {"ten_colours_of_256", [] { return fewWords(20, 6, 10, false); }, 256, false},
    {"sixteen_with_zero_of_16", [] { return fewWords(16, 8, 16, true); }, 16, true},
    {"seventeen_of_16", [] { return fewWords(17, 9, 17, false); }, 16, false},
    {"seventeen_with_zero_of_16", [] { return fewWords(17, 9, 17, true); }, 16, true},
    {"column_of_300", [] { return fewWords(1, 900, 300, true); }, 256, false},
    {"row_of_300_dither", [] { return fewWords(900, 1, 300, false); }, 16, true},
};

class QuantizeCases : public testing::TestWithParam<Case> {};

TEST_P(QuantizeCases, PaletteAndIndices)
{
    const Words picture = GetParam().picture();
    const Quantized q = quantized(picture, GetParam().colours, GetParam().dither);
    ASSERT_TRUE(q.ok) << q.reason;
    ASSERT_FALSE(q.palette.empty());
    EXPECT_LE(q.palette.size(), static_cast<size_t>(GetParam().colours));
    ASSERT_EQ(q.indices.size(), picture.words.size());

    std::vector<size_t> used(q.palette.size(), 0);
    for (size_t i = 0; i < q.indices.size(); ++i) {
        ASSERT_LT(q.indices[i], q.palette.size()) << "pixel " << i;
        ++used[q.indices[i]];
        ASSERT_EQ(picture.words[i] == 0, q.palette[q.indices[i]] == 0) << "pixel " << i;
    }
    for (size_t e = 0; e < used.size(); ++e)
        EXPECT_NE(used[e], 0u) << "entry " << e << " is unused";
    EXPECT_EQ(std::set<uint16_t>(q.palette.begin(), q.palette.end()).size(), q.palette.size()) << "repeated entries";

    const std::set<uint16_t> distinct(picture.words.begin(), picture.words.end());
    if (distinct.size() <= static_cast<size_t>(GetParam().colours)) {
        EXPECT_EQ(backWords(q), picture.words) << "a picture with few enough words comes back exactly";
    } else if (!GetParam().dither) {
        // (Dither may leave an entry that no wanted colour is nearest to.)
        EXPECT_EQ(q.palette.size(), static_cast<size_t>(GetParam().colours)) << "every entry is put to use";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, QuantizeCases, testing::ValuesIn(kCases), CaseName());

// The STP bit of an entry is the one most of its pixels have (half is not
// most), and black that is not transparent stays black the console draws
// (0x8000). Each pixel of a picture is repeated four times across, with
// the STP bit on `stp` of the four, so every colour has that share.
TEST(Quantize, StpBitFollowsMostPixels)
{
    const Words base = photo(32, true, false);
    for (const int stp : {0, 1, 2, 3, 4}) {
        Words picture{base.width * 4, base.height, {}};
        for (uint16_t word : base.words) {
            for (int copy = 0; copy < 4; ++copy)
                picture.words.push_back(word != 0 && copy < stp ? static_cast<uint16_t>(word | 0x8000) : word);
        }
        const Quantized q = quantized(picture, 16, false);
        ASSERT_TRUE(q.ok) << q.reason;
        ASSERT_EQ(q.palette.size(), 16u);
        EXPECT_EQ(q.palette[0], 0x0000);
        for (size_t e = 1; e < q.palette.size(); ++e)
            EXPECT_EQ(q.palette[e] >> 15, stp > 2 ? 1 : 0) << stp << " of 4 with STP, entry " << e;
    }
}

TEST(Quantize, NearBlackIsNeverTransparent)
{
    // 64 near-black colours (levels 0 to 3) without STP and no 0x0000.
    Words picture{64, 16, {}};
    for (int32_t i = 0; i < 64 * 16; ++i) {
        const int32_t k = i % 64 == 0 ? 1 : i % 64;
        picture.words.push_back(static_cast<uint16_t>((k & 3) | (k >> 2 & 3) << 5 | (k >> 4 & 3) << 10));
    }
    const Quantized q = quantized(picture, 16, false);
    ASSERT_TRUE(q.ok) << q.reason;
    for (uint16_t entry : q.palette)
        EXPECT_NE(entry, 0x0000);
}

// A grey ramp of 32 levels in 16 colours: nearest entries leave each
// 4 x 4 block half a level off on average; dither mixes neighbouring
// entries so that the blocks keep their mean.
TEST(Quantize, DitherKeepsTheMeanOfARamp)
{
    Words ramp{64, 64, {}};
    for (int32_t y = 0; y < ramp.height; ++y) {
        for (int32_t x = 0; x < ramp.width; ++x)
            ramp.words.push_back(static_cast<uint16_t>(x / 2 * 0x421 + (x < 2 ? 0x8000 : 0)));
    }
    double error[2] = {0, 0};
    for (const bool dither : {false, true}) {
        const Quantized q = quantized(ramp, 16, dither);
        ASSERT_TRUE(q.ok) << q.reason;
        for (int32_t by = 0; by < ramp.height; by += 4) {
            for (int32_t bx = 0; bx < ramp.width; bx += 4) {
                int32_t difference = 0;
                for (int32_t i = 0; i < 16; ++i) {
                    const size_t at = static_cast<size_t>((by + i / 4) * ramp.width + bx + i % 4);
                    difference += (q.palette[q.indices[at]] & 31) - (ramp.words[at] & 31);
                }
                error[dither] += std::abs(difference) / 16.0;
            }
        }
    }
    EXPECT_LT(error[1], error[0] / 2) << "block mean errors: nearest " << error[0] << ", dithered " << error[1];
}

// The picture kept close: PSNR against the words, in 5-bit levels.
TEST(Quantize, KeepsAPhotographClose)
{
    const Words picture = photo(128, false, false);
    for (const int32_t colours : {16, 256}) {
        const Quantized q = quantized(picture, colours, false);
        ASSERT_TRUE(q.ok) << q.reason;
        double squares = 0;
        for (size_t i = 0; i < picture.words.size(); ++i) {
            for (int c = 0; c < 3; ++c) {
                const double d = (picture.words[i] >> (5 * c) & 31) - (q.palette[q.indices[i]] >> (5 * c) & 31);
                squares += d * d;
            }
        }
        const double psnr = 10 * std::log10(31.0 * 31.0 * 3 * static_cast<double>(picture.words.size()) / squares);
        EXPECT_GT(psnr, colours == 16 ? 22.0 : 29.5) << colours << " colours";
    }
}

TEST(Quantize, RefusesWhatCannotBeDone)
{
    const Words picture = photo(16, false, false);
    struct Bad {
        int32_t width, height, colours;
    };
    for (const Bad bad : {Bad{16, 16, 1}, Bad{16, 16, 257}, Bad{0, 16, 16}, Bad{16, 0, 256}, Bad{-1, 16, 16}}) {
        std::vector<uint16_t> palette{1};
        std::vector<uint8_t> indices{1};
        std::string reason;
        EXPECT_FALSE(QuantizeWords(picture.words.data(), bad.width, bad.height, bad.colours, false, palette, indices,
                                   reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(palette.empty() && indices.empty());
    }
}

} // namespace
