// The picture the web page draws (MakeRgba) is the PNG the converter
// writes: the same colours and alpha for every kind, palette and alpha
// mode, read back from the PNG by libspng.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <spng.h>

#include "CaseName.h"
#include "CoreRgba.h"
#include "TimCheck.h"
#include "TimFixture.h"
#include "TimPng.h"

using namespace fixture;

namespace {

// Colour words that tell the alpha modes apart (black with and without
// STP, colours with and without it), then others.
std::vector<uint16_t> colourWords(size_t count, uint16_t seed)
{
    const uint16_t special[] = {0x0000, 0x8000, 0x7FFF, 0xFFFF, 0x001F, 0x83E0, 0x7C00, 0x0421};
    std::vector<uint16_t> words;
    // The first eight words are the special ones, rotated by seed: with seed 3, word 0 is the
    // fourth entry. Later words come from the multiplication, truncated to 16 bits.
    for (size_t i = 0; i < count; ++i)
        words.push_back(i < 8 ? special[(i + seed) % 8] : static_cast<uint16_t>(i * 40503u + seed));
    return words;
}

Bytes pixelBytes(size_t count)
{
    Bytes bytes(count);
    // Each byte is i*37 + i/7 truncated to 8 bits: i = 8 gives 296 + 1 = 297, stored as 41.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + i / 7);
    return bytes;
}

struct RgbaCase {
    std::string name;
    Bytes tim;
    int32_t palette;
    AlphaMode mode;
};

std::vector<RgbaCase> rgbaCases()
{
    struct Kind {
        const char* name;
        Bytes tim;
        int32_t palettes;
    };
    // Each kind is run once for each of its palettes and each of the three alpha modes, giving 3 +
    // 6 + 3 + 6 = 18 cases. The pixel byte counts match the sizes: 12x3 at 4 bits is 18 bytes, and
    // 10x4 at 8 bits is 40 bytes.
    const Kind kinds[] = {
        {"16bit_7x5", tim16(7, 5, colourWords(35, 0)), 1},
        {"4bit_12x3_two_palettes", timIndexed(8, colourWords(32, 3), 3, 3, pixelBytes(18)), 2},
        {"4bit_4x2", timIndexed(8, colourWords(16, 5), 1, 2, pixelBytes(4)), 1},
        {"8bit_10x4_two_palettes", timIndexed(9, colourWords(512, 1), 5, 4, pixelBytes(40)), 2},
    };
    std::vector<RgbaCase> cases;
    for (const Kind& kind : kinds) {
        for (int32_t palette = 0; palette < kind.palettes; ++palette) {
            for (AlphaMode mode : {AlphaMode::NONE, AlphaMode::BLACK, AlphaMode::STP}) {
                const char* modeName = mode == AlphaMode::NONE ? "none" : mode == AlphaMode::BLACK ? "black" : "stp";
                // A case name looks like 4bit_4x2_palette0_black.
                cases.push_back({std::string(kind.name) + "_palette" + std::to_string(palette) + "_" + modeName,
                                 kind.tim, palette, mode});
            }
        }
    }
    return cases;
}

// The PNG's pixels as 8-bit RGBA, the tRNS applied.
std::vector<uint8_t> pngAsRgba(const uint8_t* bytes, size_t size)
{
    std::vector<uint8_t> rgba;
    spng_ctx* ctx = spng_ctx_new(0);
    size_t length = 0;
    // If either step fails, rgba stays empty, and the size assertion in the test then fails.
    if (spng_set_png_buffer(ctx, bytes, size) == 0 && spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &length) == 0) {
        rgba.resize(length);
        // SPNG_DECODE_TRNS turns a tRNS chunk into alpha, so both pictures carry transparency the
        // same way.
        if (spng_decode_image(ctx, rgba.data(), length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0)
            rgba.clear();
    }
    // The context is freed on every path, success or not.
    spng_ctx_free(ctx);
    return rgba;
}

class WebRgba : public testing::TestWithParam<RgbaCase> {};

} // namespace

TEST_P(WebRgba, IsThePictureOfThePng)
{
    const RgbaCase& c = GetParam();
    TimLayout layout;
    ASSERT_EQ(CheckTim(c.tim.data(), c.tim.size(), &layout), TIM_OK);
    TimPng png;
    ASSERT_EQ(png.Make(c.tim.data(), c.tim.size(), layout, c.palette, c.mode), 0) << png.reason();
    const std::vector<uint8_t> expected = pngAsRgba(png.bytes(), png.size());
    // Four bytes per pixel, layout.width by layout.h pixels.
    ASSERT_EQ(expected.size(), 4 * static_cast<size_t>(layout.width) * static_cast<size_t>(layout.h));

    // Four guard bytes of 0xEE follow the expected size. Any write by MakeRgba past the picture
    // changes them.
    std::vector<uint8_t> rgba(expected.size() + 4, 0xEE);
    MakeRgba(c.tim.data(), layout, c.palette, c.mode, rgba.data());
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.end() - 4), expected);
    EXPECT_EQ(std::vector<uint8_t>(rgba.end() - 4, rgba.end()), std::vector<uint8_t>(4, 0xEE)) << "written past";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebRgba, testing::ValuesIn(rgbaCases()), CaseName());
