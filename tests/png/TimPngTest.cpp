// PNG files of every kind and alpha mode, read back with libspng's decoder
// and compared with values computed here from the TIM's colour words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "PngDecode.h"
#include "PngExpected.h"
#include "PngPictures.h"
#include "TimCheck.h"
#include "TimFixture.h"
#include "NaturalPicture.h"
#include "PngCoding.h"
#include "TimPng.h"

using namespace fixture;
using pictures::Picture;
using pictures::pictureWords;

namespace {

// Part of each case's name, as in 16bit_5x3_stp.
const char* modeName(AlphaMode mode)
{
    return mode == AlphaMode::NONE ? "none" : mode == AlphaMode::BLACK ? "black" : "stp";
}

// Words that tell the alpha modes apart: black with and without STP,
// colours with and without STP.
std::vector<uint16_t> testWords(size_t count)
{
    // 0x0000 and 0x8000 are black without and with STP, 0x7FFF and 0xFFFF white without and with
    // it, then red, green with STP, blue, and 1 in each channel. Under STP their alphas are 0,
    // 128, 255, 128, 255, 128, 255, 255. Past these come i * 40503 cut to 16 bits.
    const uint16_t special[] = {0x0000, 0x8000, 0x7FFF, 0xFFFF, 0x001F, 0x83E0, 0x7C00, 0x0421};
    std::vector<uint16_t> words;
    for (size_t i = 0; i < count; ++i)
        words.push_back(i < 8 ? special[i] : static_cast<uint16_t>(i * 40503u));
    return words;
}

// flags 2 is a 16-bit picture, 8 one of 4-bit indices and 9 one of 8-bit indices. w is the width
// in 16-bit words, so 4bit_12x4 has w 3 (four pixels a word) and 8bit_10x3 has w 5 (two a word).
struct KindCase {
    const char* name;
    uint32_t flags;
    int16_t w, h;
};

struct PngCase {
    std::string name;
    KindCase kind;
    AlphaMode mode;
};

class PngKindAlpha : public testing::TestWithParam<PngCase> {};

TEST_P(PngKindAlpha, DecodesToTheTimsColoursAndAlpha)
{
    const PngCase& c = GetParam();
    // 16 palette entries for 4-bit indices, 256 for 8-bit; the count is not used for 16-bit
    // pictures.
    const int entries = c.kind.flags == 8 ? 16 : 256;
    Bytes tim;
    std::vector<uint16_t> words;
    if (c.kind.flags == 2) {
        words = testWords(static_cast<size_t>(c.kind.w) * c.kind.h);
        tim = tim16(c.kind.w, c.kind.h, words);
    } else {
        words = testWords(static_cast<size_t>(entries));
        // Two index bytes per 16-bit word of the picture.
        tim = timIndexed(c.kind.flags, words, c.kind.w, c.kind.h, sequence(2 * c.kind.w * c.kind.h, 0x21));
    }
    TimLayout layout;
    ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
    TimPng encoder;
    // Palette 0; Make returns 0 when it made a file, and its reason is printed otherwise.
    ASSERT_EQ(encoder.Make(tim.data(), layout, 0, c.mode), 0) << encoder.reason();
    const DecodedPng png = decodePng(encoder.bytes(), encoder.size());
    ASSERT_EQ(png.error, 0) << spng_strerror(png.error);
    // The PNG's width is in pixels, which the layout from CheckTim gives and kind.w, counted in
    // words, does not.
    EXPECT_EQ(png.ihdr.width, static_cast<uint32_t>(layout.width));
    EXPECT_EQ(png.ihdr.height, static_cast<uint32_t>(c.kind.h));
    EXPECT_EQ(png.ihdr.interlace_method, 0);

    if (c.kind.flags == 2) {
        // A 16-bit picture becomes RGB, or RGBA when an alpha mode is asked for, at 8 bits and
        // without PLTE or tRNS.
        const bool withAlpha = c.mode != AlphaMode::NONE;
        EXPECT_EQ(png.ihdr.bit_depth, 8);
        EXPECT_EQ(png.ihdr.color_type, withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR);
        EXPECT_TRUE(png.palette.empty());
        EXPECT_FALSE(png.hasTrns);
        const size_t channels = withAlpha ? 4 : 3;
        ASSERT_EQ(png.pixels.size(), words.size() * channels);
        for (size_t i = 0; i < words.size(); ++i) {
            const uint8_t* p = &png.pixels[i * channels];
            // Each channel is expanded from 5 to 8 bits; 0x001F, for example, decodes to 0xFF0000.
            ASSERT_EQ(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), rgbOf(words[i])) << "pixel " << i;
            if (withAlpha) {
                ASSERT_EQ(p[3], alphaOf(words[i], c.mode)) << "pixel " << i;
            }
        }
        return;
    }

    // Indexed pictures keep their indices: 4 bits for flags 8 and 8 bits for flags 9, with the
    // palette from the CLUT and tRNS only when an alpha mode is asked for.
    EXPECT_EQ(png.ihdr.color_type, SPNG_COLOR_TYPE_INDEXED);
    EXPECT_EQ(png.ihdr.bit_depth, c.kind.flags == 8 ? 4 : 8);
    ASSERT_EQ(png.palette.size(), static_cast<size_t>(entries));
    for (int i = 0; i < entries; ++i)
        EXPECT_EQ(png.palette[i], rgbOf(words[i])) << "entry " << i;
    EXPECT_EQ(png.hasTrns, c.mode != AlphaMode::NONE);
    if (png.hasTrns) {
        ASSERT_EQ(png.trns.size(), static_cast<size_t>(entries));
        for (int i = 0; i < entries; ++i)
            EXPECT_EQ(png.trns[i], alphaOf(words[i], c.mode)) << "entry " << i;
    }
    // The indices, row by row: 4-bit rows hold the left pixel in the high
    // nibble, as PNG packs them; the TIM holds it in the low one.
    const Bytes indices = sequence(2 * c.kind.w * c.kind.h, 0x21);
    ASSERT_EQ(png.pixels.size(), indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint8_t b = indices[i];
        // A TIM byte 0x21 (left pixel 1, right pixel 2) is 0x12 in the PNG; 8-bit indices are
        // unchanged.
        const uint8_t expected = c.kind.flags == 8 ? static_cast<uint8_t>((b << 4) | (b >> 4)) : b;
        ASSERT_EQ(png.pixels[i], expected) << "byte " << i;
    }
}

// Nine kinds by three alpha modes make 27 cases.
std::vector<PngCase> pngCases()
{
    const KindCase kinds[] = {
        {"16bit_5x3", 2, 5, 3},
        {"16bit_64x40", 2, 64, 40},
        {"4bit_12x4", 8, 3, 4},
        {"4bit_64x40", 8, 16, 40},
        {"8bit_10x3", 9, 5, 3},
        {"8bit_64x40", 9, 32, 40},
        // Large enough for the image data to be deflated in several bands.
        {"16bit_800x480", 2, 800, 480},
        {"4bit_2048x1100", 8, 512, 1100},
        {"8bit_1024x1100", 9, 512, 1100},
    };
    std::vector<PngCase> cases;
    for (const KindCase& kind : kinds)
        for (AlphaMode mode : {AlphaMode::NONE, AlphaMode::BLACK, AlphaMode::STP})
            cases.push_back({std::string(kind.name) + "_" + modeName(mode), kind, mode});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngKindAlpha, testing::ValuesIn(pngCases()), CaseName());

TEST(PngPalette, EachPaletteOfTheClutBlockAndNoOther)
{
    std::vector<uint16_t> words;
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < 16; ++i)
            words.push_back(static_cast<uint16_t>(0x0400 * p + i + 1));
    // Three 16-entry palettes in one CLUT, word 0x0400 * p + i + 1: red from 1 to 16 and blue p,
    // so no two palettes share a word. The picture is one word wide and one high: two index bytes,
    // four pixels.
    const Bytes tim = timIndexed(8, words, 1, 1, {0x10, 0x32});
    TimLayout layout;
    ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
    // 48 words of CLUT make three 16-entry palettes.
    ASSERT_EQ(layout.palettes, 3);
    TimPng encoder;
    for (int p = 0; p < 3; ++p) {
        // The same encoder is reused for each palette, so each Make must replace the file it made
        // before.
        ASSERT_EQ(encoder.Make(tim.data(), layout, p, AlphaMode::NONE), 0) << p;
        const DecodedPng png = decodePng(encoder.bytes(), encoder.size());
        ASSERT_EQ(png.error, 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(png.palette[i], rgbOf(words[16 * p + i])) << p << "/" << i;
    }
    // Palette 3 is one past the last and -1 is below the first; both are refused, and the refusal
    // leaves no file.
    EXPECT_EQ(encoder.Make(tim.data(), layout, 3, AlphaMode::NONE), 1);
    EXPECT_EQ(encoder.size(), 0u);
    EXPECT_EQ(encoder.Make(tim.data(), layout, -1, AlphaMode::NONE), 1);
}

TEST(PngRefusal, HeightZeroIsRefusedWithAReason)
{
    // CheckTim accepts a height of 0 for each kind, but a PNG cannot hold one, so Make must refuse
    // it and leave no bytes.
    for (const Bytes& tim : {tim16(4, 0, {}), timIndexed(8, rampClut(16), 1, 0, {}),
                             timIndexed(9, rampClut(256), 1, 0, {})}) {
        TimLayout layout;
        ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
        TimPng encoder;
        EXPECT_EQ(encoder.Make(tim.data(), layout, 0, AlphaMode::STP), 1);
        EXPECT_EQ(encoder.bytes(), nullptr);
        EXPECT_EQ(encoder.reason(), "a PNG cannot hold a picture of height 0");
    }
}

// Pictures for which each row filter wins must decode the same.
TEST(PngFilters, SmoothAndBusyPicturesRoundTrip)
{
    const int16_t w = 300, h = 200;
    for (Picture picture : {Picture::SMOOTH, Picture::SCATTERED, Picture::GRAINY, Picture::BUSY}) {
        const std::vector<uint16_t> words = pictureWords(picture, w, h);
        const Bytes tim = tim16(w, h, words);
        TimLayout layout;
        ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
        TimPng encoder;
        ASSERT_EQ(encoder.Make(tim.data(), layout, 0, AlphaMode::NONE), 0);
        const DecodedPng png = decodePng(encoder.bytes(), encoder.size());
        ASSERT_EQ(png.error, 0);
        // AlphaMode::NONE makes RGB, so there are three bytes per pixel.
        for (size_t i = 0; i < words.size(); ++i)
            ASSERT_EQ(static_cast<uint32_t>(png.pixels[3 * i] << 16 | png.pixels[3 * i + 1] << 8 | png.pixels[3 * i + 2]),
                      rgbOf(words[i])) << i;
    }
}

// Each picture gets one coding whatever the number of threads, and the file
// made with it is the same for any number of threads, decodes to the
// picture and is smaller than the picture's rows. Which filter and deflate
// each gets, and the sizes, are figures of make bench (kuvro-bench-png).
TEST(PngCoding, EachPictureOneCodingForAnyThreads)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> words;
    };
    const int16_t w = 640, h = 600;
    const Case cases[] = {
        {"natural", natural::pictureWords(w, h, false)},
        {"smooth", pictureWords(Picture::SMOOTH, w, h)},
        {"scattered", pictureWords(Picture::SCATTERED, w, h)},
        {"grainy", pictureWords(Picture::GRAINY, w, h)},
    };
    for (const Case& c : cases) {
        const Bytes tim = tim16(w, h, c.words);
        TimLayout layout;
        ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
        const PngRows rows(tim.data(), layout, AlphaMode::NONE);
        // The coding chosen with one thread is the one every other thread count must give.
        const RowCoding chosen = ChooseRowCoding(rows, 1);
        for (unsigned threads : {2u, 3u, 8u}) {
            const RowCoding coding = ChooseRowCoding(rows, threads);
            EXPECT_EQ(coding.filter, chosen.filter) << c.name << ", " << threads << " threads";
            EXPECT_EQ(coding.runsOnly, chosen.runsOnly) << c.name << ", " << threads << " threads";
        }
        // Written with that coding: the same file for any number of
        // threads, every row with the chosen filter, the picture's colours.
        TimPng one;
        // The last argument of Make is the number of threads.
        ASSERT_EQ(one.Make(tim.data(), layout, 0, AlphaMode::NONE, 1), 0) << one.reason();
        TimPng two;
        ASSERT_EQ(two.Make(tim.data(), layout, 0, AlphaMode::NONE, 2), 0) << two.reason();
        ASSERT_EQ(std::vector<uint8_t>(two.bytes(), two.bytes() + two.size()),
                  std::vector<uint8_t>(one.bytes(), one.bytes() + one.size()))
            << c.name;
        // The file must be smaller than the filtered rows before deflate, at a filter byte plus
        // rowBytes per row.
        EXPECT_LT(one.size(), static_cast<size_t>(rows.height()) * (rows.rowBytes() + 1)) << c.name;
        const DecodedPng png = decodePng(one.bytes(), one.size());
        ASSERT_EQ(png.error, 0) << c.name;
        // Every row's filter byte must be the chosen filter, which takes RowFilter's values to be
        // PNG's filter type numbers.
        EXPECT_EQ(png.filters, std::vector<uint8_t>(h, static_cast<uint8_t>(chosen.filter))) << c.name;
        for (size_t i = 0; i < c.words.size(); ++i)
            ASSERT_EQ(static_cast<uint32_t>(png.pixels[3 * i] << 16 | png.pixels[3 * i + 1] << 8 | png.pixels[3 * i + 2]),
                      rgbOf(c.words[i]))
                << c.name << ", pixel " << i;
    }
}

// The image data of a large picture is deflated in bands on several
// threads where it is filtered, in one piece where it is not; the file must
// not depend on how many threads there were.
TEST(PngBands, SameFileForAnyNumberOfThreads)
{
    const int16_t w = 700, h = 900;
    for (Picture picture : {Picture::SMOOTH, Picture::SCATTERED, Picture::GRAINY, Picture::BUSY}) {
        const std::vector<uint16_t> words = pictureWords(picture, w, h);
        const Bytes tim = tim16(w, h, words);
        TimLayout layout;
        ASSERT_EQ(CheckTim(tim.data(), tim.size(), &layout), TIM_OK);
        TimPng one;
        // STP mode makes RGBA, so the file also carries each pixel's alpha.
        ASSERT_EQ(one.Make(tim.data(), layout, 0, AlphaMode::STP, 1), 0) << one.reason();
        for (unsigned threads : {2u, 3u, 8u}) {
            TimPng many;
            ASSERT_EQ(many.Make(tim.data(), layout, 0, AlphaMode::STP, threads), 0) << many.reason();
            ASSERT_EQ(std::vector<uint8_t>(many.bytes(), many.bytes() + many.size()),
                      std::vector<uint8_t>(one.bytes(), one.bytes() + one.size()))
                << threads << " threads";
        }
        const DecodedPng png = decodePng(one.bytes(), one.size());
        ASSERT_EQ(png.error, 0) << spng_strerror(png.error);
        // Four bytes per pixel: RGB, then alpha.
        ASSERT_EQ(png.pixels.size(), words.size() * 4);
        for (size_t i = 0; i < words.size(); ++i) {
            const uint8_t* p = &png.pixels[4 * i];
            ASSERT_EQ(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), rgbOf(words[i])) << "pixel " << i;
            ASSERT_EQ(p[3], alphaOf(words[i], AlphaMode::STP)) << "pixel " << i;
        }
    }
}

} // namespace
