// TIMs made of pictures: the depth chosen, the palette and indices, the
// places in VRAM, the refusals; and what the TIM chunk brings back.

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "CaseName.h"
#include "PngMaker.h"
#include "TimChunk.h"
#include "TimMakeSupport.h"

using namespace timmake_test;

namespace {

// An indexed PNG of width x height: palette entry i is (8i, 255 - 8i, 4i)
// and pixel (x, y) uses entry (x + y) mod entries.
Bytes indexedPng(uint32_t width, uint32_t height, uint32_t entries)
{
    pngmaker::Shape shape;
    shape.width = width;
    shape.height = height;
    // Colour type 3 is PNG's palette type, so the pixel callback below returns a palette index
    // rather than a sample.
    shape.colourType = 3;
    // The uint8_t casts wrap once 8i passes 255, so entries 32 apart share a colour; the cases
    // here only use indices below 32, so every entry they use has its own colour.
    for (uint32_t i = 0; i < entries; ++i)
        shape.plte.insert(shape.plte.end(), {static_cast<uint8_t>(8 * i), static_cast<uint8_t>(255 - 8 * i),
                                           static_cast<uint8_t>(4 * i)});
    // The channel argument is ignored because an indexed pixel has one index; e.g. (3, 1) with 3
    // entries uses entry 1.
    return pngmaker::make(shape, [entries](uint32_t x, uint32_t y, int) { return (x + y) % entries; });
}

// An RGB PNG of width x height with colours different colours: pixel
// (x, y) has colour (x + y * width) mod colours, each a different 5-bit
// red and green.
Bytes rgbPng(uint32_t width, uint32_t height, uint32_t colours)
{
    pngmaker::Shape shape;
    shape.width = width;
    shape.height = height;
    return pngmaker::make(shape, [=](uint32_t x, uint32_t y, int c) {
        // n counts pixels in row order, so rgbPng(32, 32, 1024) gives every pixel its own colour,
        // 1,024 in all, and rgbPng(8, 40, 256) shows all 256.
        const uint32_t n = (x + y * width) % colours;
        // Red takes n's low 5 bits and green the next 5, each shifted to the top of the byte so
        // that cutting to 5 bits keeps them apart; e.g. n = 33 gives red 8, green 8, blue 0.
        return c == 0 ? (n & 31) << 3 : c == 1 ? ((n >> 5) & 31) << 3 : 0u;
    });
}

// Only the depth is set; every other option keeps its default.
TimMakeOptions depth(int32_t bits)
{
    TimMakeOptions o;
    o.depth = bits;
    return o;
}

// The Given flags are what make a place count as asked for; without them the default or the
// chunk's place is used instead.
TimMakeOptions placed(int32_t bits, VramPlace at, VramPlace clutAt)
{
    TimMakeOptions o = depth(bits);
    o.pixelsAt = at;
    o.pixelsAtGiven = true;
    o.clutAt = clutAt;
    o.clutAtGiven = true;
    return o;
}

// w is the TIM's width in 16-bit words: an 8-pixel-wide picture is 2 words at 4 bits, 4 at 8 bits
// and 8 at 16 bits.
struct DepthCase {
    const char* name;
    Bytes file;
    TimMakeOptions options;
    uint32_t kind;
    int32_t w;
};

// Without a depth, an indexed picture's depth follows its palette size, not the entries it uses:
// indexed17 uses only indices 0 to 8 of 8 x 2 yet is 8-bit, while an asked depth of 4 only needs
// the used colours to fit, as indexed200 with four used entries shows.
std::vector<DepthCase> depthCases()
{
    return {
        {"indexed16_is_4bit", indexedPng(8, 2, 16), {}, TIM_KIND_4BIT, 2},
        {"indexed2_is_4bit", indexedPng(8, 2, 2), {}, TIM_KIND_4BIT, 2},
        {"indexed17_is_8bit", indexedPng(8, 2, 17), {}, TIM_KIND_8BIT, 4},
        {"indexed256_is_8bit", indexedPng(8, 2, 256), {}, TIM_KIND_8BIT, 4},
        {"rgb_is_16bit", rgbPng(8, 2, 3), {}, TIM_KIND_16BIT, 8},
        {"indexed_asked_16", indexedPng(8, 2, 16), depth(16), TIM_KIND_16BIT, 8},
        {"indexed_asked_8", indexedPng(8, 2, 16), depth(8), TIM_KIND_8BIT, 4},
        {"indexed200_few_used_asked_4", indexedPng(4, 1, 200), depth(4), TIM_KIND_4BIT, 1},
        {"rgb_asked_4", rgbPng(8, 2, 16), depth(4), TIM_KIND_4BIT, 2},
        {"rgb_asked_8", rgbPng(8, 40, 256), depth(8), TIM_KIND_8BIT, 4},
    };
}

class TimDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(TimDepth, IsChosenOrAsked)
{
    const DepthCase& c = GetParam();
    const Made made = timOf(c.file, c.options);
    ASSERT_TRUE(made.ok) << made.reason;
    const TimLayout layout = layoutOf(made.tim);
    EXPECT_EQ(layout.kind, c.kind);
    EXPECT_EQ(layout.w, c.w);
    // Consistent block lengths and nothing after the pixels.
    const size_t pixelBytes = 2 * static_cast<size_t>(layout.w) * static_cast<size_t>(layout.h);
    EXPECT_EQ(made.tim.size(), layout.pixelsAt + pixelBytes);
    // The pixel block's length word sits 12 bytes before its pixels (length, X, Y, width, height),
    // and counts those 12 bytes plus the pixel data.
    EXPECT_EQ(fixture::get32(made.tim.data() + layout.pixelsAt - 12), 12 + pixelBytes);
    if (layout.kind != TIM_KIND_16BIT) {
        // Offset 8 is the palette block's length word, after the 4-byte ID and 4-byte flags: 12
        // header bytes plus 2 per entry.
        EXPECT_EQ(fixture::get32(made.tim.data() + 8), 12 + 2 * static_cast<uint32_t>(layout.paletteEntries));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, TimDepth, testing::ValuesIn(depthCases()), CaseName());

struct RefusalCase {
    const char* name;
    Bytes file;
    TimMakeOptions options;
    const char* reason;
};

// A 4-bit TIM packs 4 pixels per word and an 8-bit one 2, hence the width rules; the places fail
// because 1000 + 32 > 1024, 511 + 2 > 512, an 8-bit palette is 256 wide so 784 + 256 > 1024, and
// row 512 is one past the last.
std::vector<RefusalCase> refusalCases()
{
    return {
        {"width_6_in_4bit", indexedPng(6, 1, 16), {}, "is 6 pixels wide: a 4-bit TIM needs a multiple of 4"},
        {"width_3_in_8bit", rgbPng(3, 1, 2), depth(8), "is 3 pixels wide: an 8-bit TIM needs a multiple of 2"},
        {"17_colours_in_4bit", rgbPng(20, 1, 17), depth(4), "has 17 colours; 4-bit holds 16"},
        {"indexed_17_of_200_used_in_4bit", indexedPng(16, 2, 200), depth(4), "has 17 colours; 4-bit holds 16"},
        {"1024_colours_in_8bit", rgbPng(32, 32, 1024), depth(8), "has 1,024 colours; 8-bit holds 256"},
        {"1024_colours_in_4bit", rgbPng(32, 32, 1024), depth(4), "has 1,024 colours; 4-bit holds 16"},
        {"pixels_past_the_right", rgbPng(32, 2, 2), placed(16, {1000, 0}, {0, 480}),
         "cannot be placed: the picture (32 x 2 at 1000,0) does not fit the VRAM's 1024 x 512"},
        {"pixels_past_the_bottom", rgbPng(4, 2, 2), placed(16, {0, 511}, {0, 480}),
         "cannot be placed: the picture (4 x 2 at 0,511) does not fit the VRAM's 1024 x 512"},
        {"too_wide_for_vram", rgbPng(1025, 1, 2), {},
         "cannot be placed: the picture (1025 x 1 at 0,0) does not fit the VRAM's 1024 x 512"},
        {"palette_x_not_16", indexedPng(4, 1, 4), placed(4, {0, 0}, {8, 0}),
         "cannot have its palette at X 8: a palette's X is a multiple of 16"},
        {"palette_past_the_right", indexedPng(4, 1, 4), placed(8, {0, 0}, {784, 0}),
         "cannot be placed: the palette (256 x 1 at 784,0) does not fit the VRAM's 1024 x 512"},
        {"palette_past_the_bottom", indexedPng(4, 1, 4), placed(4, {0, 0}, {0, 512}),
         "cannot be placed: the palette (16 x 1 at 0,512) does not fit the VRAM's 1024 x 512"},
    };
}

class TimRefusal : public testing::TestWithParam<RefusalCase> {};

// The whole reason must match, unlike the slot refusals, which only check its start.
TEST_P(TimRefusal, SaysWhy)
{
    const RefusalCase& c = GetParam();
    const Made made = timOf(c.file, c.options);
    EXPECT_FALSE(made.ok);
    EXPECT_EQ(made.reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Pictures, TimRefusal, testing::ValuesIn(refusalCases()), CaseName());

// A truecolour picture's palette is its colours in order of first
// appearance, rows top-down; the places are the ones asked for.
TEST(TimContent, TruecolourPaletteInOrderOfFirstAppearance)
{
    pngmaker::Shape shape;
    shape.width = 4;
    shape.height = 2;
    // First appearances row by row are blue, red, (8, 16, 24) and black, so these become palette
    // entries 0 to 3.
    const uint8_t colours[8][3] = {{0, 0, 248}, {0, 0, 248}, {248, 0, 0}, {8, 16, 24},
                                   {248, 0, 0}, {0, 0, 0},   {0, 0, 248}, {8, 16, 24}};
    const Bytes png = pngmaker::make(shape, [&](uint32_t x, uint32_t y, int c) { return colours[y * 4 + x][c]; });
    const Made made = timOf(png, placed(4, {64, 32}, {16, 500}));
    ASSERT_TRUE(made.ok) << made.reason;
    Bytes want;
    fixture::put32(want, 0x10);
    // Flags 8 mark a 4-bit TIM with a palette.
    fixture::put32(want, 8);
    fixture::put32(want, 12 + 32);
    for (uint32_t v : {16, 500, 16, 1})
        fixture::put16(want, v);
    // Red sits in the low 5 bits and blue in bits 10 to 14: (8, 16, 24) is 1 | 2 << 5 | 3 << 10 =
    // 0x0C41.
    for (uint32_t word : {0x7C00, 0x001F, 0x0C41, 0x0000})
        fixture::put16(want, word);
    // The other 12 entries of the 16-entry palette are zero words.
    want.resize(want.size() + 24, 0);
    fixture::put32(want, 12 + 4);
    for (uint32_t v : {64, 32, 1, 2})
        fixture::put16(want, v);
    // Rows 0 0 1 2 and 1 3 0 2, two pixels per byte with the left one in the low half.
    for (uint8_t b : {0x00, 0x21, 0x31, 0x20})
        want.push_back(b);
    EXPECT_EQ(made.tim, want);
}

// An indexed picture keeps its palette's order and its indices, and the
// default places.
TEST(TimContent, IndexedKeepsPaletteOrderAndIndices)
{
    const Made made = timOf(indexedPng(4, 2, 3));
    ASSERT_TRUE(made.ok) << made.reason;
    Bytes want;
    fixture::put32(want, 0x10);
    fixture::put32(want, 8);
    fixture::put32(want, 12 + 32);
    // Without asked places the pixels go to 0,0 and the palette to 0,480.
    for (uint32_t v : {0, 480, 16, 1})
        fixture::put16(want, v);
    // (8i, 255 - 8i, 4i) cut to 5 bits.
    for (uint32_t i = 0; i < 3; ++i)
        fixture::put16(want, i | (31 - i) << 5 | (i / 2) << 10);
    // 13 unused entries of 2 bytes each fill the 16-entry palette.
    want.resize(want.size() + 26, 0);
    fixture::put32(want, 12 + 4);
    for (uint32_t v : {0, 0, 1, 2})
        fixture::put16(want, v);
    // Rows 0 1 2 0 and 1 2 0 1, the left pixel in the low half.
    for (uint8_t b : {0x10, 0x02, 0x21, 0x10})
        want.push_back(b);
    EXPECT_EQ(made.tim, want);
}

// The picture of pngOfTim(tim) made again with its palette entry 1
// changed, or size changed, the chunk copied.
Bytes editedPng(const Bytes& png, bool resize, bool editPalette)
{
    Picture p;
    std::string reason;
    ReadPicture(png.data(), png.size(), p, reason);
    pngmaker::Shape shape;
    shape.width = static_cast<uint32_t>(p.width) + (resize ? 4 : 0);
    shape.height = static_cast<uint32_t>(p.height);
    shape.colourType = 3;
    // Each entry's alpha goes into tRNS, so a mode that shows alpha survives the rebuild.
    for (size_t i = 0; i < p.palette.size(); ++i) {
        // Entry 1 becomes opaque yellow, which in mode NONE comes back as 31 | 31 << 5 = 0x03FF.
        const Rgba e = editPalette && i == 1 ? Rgba{255, 255, 0, 255} : p.palette[i];
        shape.plte.insert(shape.plte.end(), {e.r, e.g, e.b});
        shape.trns.push_back(e.a);
    }
    // The chunk is copied unchanged, so it still describes the TIM while the picture differs from
    // it.
    shape.chunks.push_back({kTimChunkType, p.chunk});
    return pngmaker::make(shape, [&](uint32_t x, uint32_t y, int) {
        // Columns added by resizing take index 0.
        return x < static_cast<uint32_t>(p.width) ? p.indices[y * static_cast<uint32_t>(p.width) + x] : 0u;
    });
}

Bytes fourBitWithPalettes()
{
    return madeTims()[5].tim; // w4_three_palettes
}

TEST(TimChunkUse, AnEditedPaletteEntryIsKeptAndTheRestStays)
{
    const Bytes tim = fourBitWithPalettes();
    const Made made = timOf(editedPng(pngOfTim(tim, 2, AlphaMode::NONE), false, true));
    ASSERT_TRUE(made.ok) << made.reason;
    EXPECT_EQ(made.warning, "");
    // Palette 2's entry 1 (yellow, opaque, mode NONE); every other byte as it was.
    const size_t at = PaletteWordsAt(layoutOf(tim), 2) + 2;
    EXPECT_EQ(ReadU16(made.tim.data() + at), 0x03FF);
    // Putting the old word back gives the original file, so that word is the only change.
    EXPECT_EQ(withU16(made.tim, at, ReadU16(tim.data() + at)), tim);
}

TEST(TimChunkUse, APictureOfAnotherSizeIgnoresItWithAWarning)
{
    const Made made = timOf(editedPng(pngOfTim(fourBitWithPalettes(), 0, AlphaMode::STP), true, false));
    ASSERT_TRUE(made.ok) << made.reason;
    // The picture is 12 + 4 pixels wide, which at 4 bits is 4 words.
    EXPECT_EQ(made.warning, "its TIM chunk was ignored: the picture is 16 x 4 pixels, the TIM it was made from 12 x 4");
    const TimLayout layout = layoutOf(made.tim);
    EXPECT_EQ(layout.w, 4);
    EXPECT_EQ(layout.palettes, 1) << "a new TIM";
}

TEST(TimChunkUse, ADamagedChunkIsIgnoredWithAWarning)
{
    Bytes png = pngOfTim(fourBitWithPalettes(), 0, AlphaMode::STP);
    Picture p;
    std::string reason;
    ASSERT_TRUE(ReadPicture(png.data(), png.size(), p, reason));
    // Two chunks that cannot be used: 14 made-up bytes, and the real chunk less its last byte.
    for (Bytes chunk : {Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Bytes(p.chunk.begin(), p.chunk.end() - 1)}) {
        p.chunk = chunk;
        Bytes tim;
        std::string warning;
        // MakeTim is called directly so the chunk can be swapped without writing a new PNG.
        ASSERT_TRUE(MakeTim(p, {}, tim, reason, warning)) << reason;
        EXPECT_EQ(warning, "its TIM chunk is damaged or of another version, and was ignored");
        EXPECT_EQ(layoutOf(tim).palettes, 1);
    }
}

// Options given override the chunk: the places, the alpha mode, the depth.
TEST(TimChunkUse, OptionsGivenOverrideIt)
{
    const Bytes tim = madeTims()[2].tim; // w16_all_kinds_of_words, at 7,9
    const Bytes png = pngOfTim(tim, 0, AlphaMode::STP);
    TimMakeOptions at;
    at.pixelsAt = {100, 200};
    at.pixelsAtGiven = true;
    Made made = timOf(png, at);
    ASSERT_TRUE(made.ok) << made.reason;
    // In a TIM without a palette, bytes 12 and 14 hold the pixel block's X and Y (8 header bytes,
    // then the 4-byte block length).
    EXPECT_EQ(made.tim, withU16(withU16(tim, 12, 100), 14, 200));

    TimMakeOptions none;
    // Giving the mode with its default value overrides the chunk's STP mode.
    none.alphaGiven = true;
    made = timOf(png, none);
    ASSERT_TRUE(made.ok) << made.reason;
    Bytes want = tim;
    // Pixel words start at byte 20, after the 8 header bytes and the 12 block header bytes.
    for (size_t i = 20; i < want.size(); i += 2)
        want = withU16(want, i, ReadU16(want.data() + i) & 0x7FFF);
    EXPECT_EQ(made.tim, want) << "no STP bits in mode none";

    made = timOf(png, depth(4));
    ASSERT_TRUE(made.ok) << made.reason;
    const TimLayout layout = layoutOf(made.tim);
    EXPECT_EQ(layout.kind, TIM_KIND_4BIT);
    // X and Y sit 8 and 6 bytes before the pixels: a changed depth still takes the chunk's place,
    // 7,9.
    EXPECT_EQ(ReadU16(made.tim.data() + layout.pixelsAt - 8), 7) << "the chunk's place kept";
    EXPECT_EQ(ReadU16(made.tim.data() + layout.pixelsAt - 6), 9);
}

TEST(TimChunkUse, PlacesGivenAreCheckedAgainstTheVram)
{
    TimMakeOptions at;
    // The picture is 4 pixels wide, and 1022 + 4 > 1024.
    at.pixelsAt = {1022, 0};
    at.pixelsAtGiven = true;
    const Made made = timOf(pngOfTim(madeTims()[2].tim, 0, AlphaMode::STP), at);
    EXPECT_FALSE(made.ok);
    EXPECT_EQ(made.reason, "cannot be placed: the picture (4 x 2 at 1022,0) does not fit the VRAM's 1024 x 512");
}

} // namespace
