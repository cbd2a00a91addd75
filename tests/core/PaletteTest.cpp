// Choosing among the palettes of a 4-bit or 8-bit TIM, and loading a file
// already in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "BmpFormat.h"
#include "Kuvro.h"
#include "TempDir.h"
#include "TimCheck.h"
#include "TimFixture.h"

using namespace fixture;

namespace {

// count palettes of entries words each, palette p holding the word
// 0x0400 * p + i at entry i, so every entry of every palette differs.
std::vector<uint16_t> palettes(int entries, int count)
{
    std::vector<uint16_t> words;
    for (int p = 0; p < count; ++p)
        for (int i = 0; i < entries; ++i)
            words.push_back(static_cast<uint16_t>(0x0400 * p + i));
    return words;
}

// The BMP palette entries a decoder made, as the colour words they came
// from (the inverse of ConvertClut for words below 0x8000).
std::vector<uint16_t> bmpPaletteWords(const CKuvro& d, int entries)
{
    std::vector<uint16_t> words;
    for (int i = 0; i < entries; ++i) {
        const uint8_t* e = d.Bitmap + kBmpPaletteAt + 4 * i;
        words.push_back(static_cast<uint16_t>((e[2] >> 3) | ((e[1] >> 3) << 5) | ((e[0] >> 3) << 10)));
    }
    return words;
}

struct CountCase {
    const char* name;
    Bytes tim;
    int32_t palettes;
};

class PaletteCount : public testing::TestWithParam<CountCase> {};

TEST_P(PaletteCount, IsTheWholePalettesOfTheClutBlock)
{
    TimLayout l;
    ASSERT_EQ(CheckTim(GetParam().tim.data(), GetParam().tim.size(), &l), TIM_OK);
    EXPECT_EQ(l.palettes, GetParam().palettes);
}

// Two 4-bit palettes in a CLUT block of the odd length 77: the pixel block
// starts one byte later than the words end.
Bytes oddClutLength()
{
    Bytes tim = timIndexed(8, palettes(16, 2), 1, 1, {0, 0}, 77);
    tim.insert(tim.begin() + 84, 0xEE);
    return tim;
}

// A CLUT length of 11 puts the pixel block header at 19, among the palette
// words; there is still the one palette read from offset 20.
Bytes clutLength11()
{
    Bytes tim;
    put32(tim, 0x10);
    put32(tim, 8);
    put32(tim, 11);
    tim.resize(19, 0);
    put32(tim, 14);
    put32(tim, 0);
    put16(tim, 1); // W
    put16(tim, 1); // H
    tim.resize(52, 0x33);
    return tim;
}

INSTANTIATE_TEST_SUITE_P(Clut, PaletteCount, testing::Values(
    CountCase{"16bit_has_none", tim16(1, 1, {0}), 0},
    CountCase{"4bit_one", timIndexed(8, palettes(16, 1), 1, 1, {0, 0}), 1},
    CountCase{"4bit_four", timIndexed(8, palettes(16, 4), 1, 1, {0, 0}), 4},
    CountCase{"4bit_four_and_a_half", [] {
        std::vector<uint16_t> words = palettes(16, 4);
        words.resize(72, 0x1111);
        return timIndexed(8, words, 1, 1, {0, 0});
    }(), 4},
    CountCase{"8bit_two", timIndexed(9, palettes(256, 2), 1, 1, {0, 0}), 2},
    CountCase{"8bit_short_clut_still_one", timIndexed(9, palettes(16, 1), 240, 2, sequence(960)), 1},
    CountCase{"4bit_odd_length", oddClutLength(), 2},
    CountCase{"4bit_length_11", clutLength11(), 1}),
    CaseName());

struct ChoiceCase {
    const char* name;
    uint32_t flags;
    int entries;
    int count;     // palettes in the file
    int32_t which; // palette asked for
};

class PaletteChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PaletteChoice, BuildsThePaletteAskedForOrRefuses)
{
    const ChoiceCase& c = GetParam();
    const std::vector<uint16_t> words = palettes(c.entries, c.count);
    const Bytes tim = timIndexed(c.flags, words, 2, 2, sequence(8, 3));
    CKuvro d;
    ASSERT_EQ(d.LoadBytes(tim.data(), tim.size()), 0);
    ASSERT_EQ(d.MakeBitmap(), 0);
    const Bytes first(d.Bitmap, d.Bitmap + d.BitmapSize);

    const bool inRange = c.which >= 0 && c.which < c.count;
    ASSERT_EQ(d.MakeBitmap(c.which), inRange ? 0 : 1);
    if (!inRange) {
        EXPECT_EQ(Bytes(d.Bitmap, d.Bitmap + d.BitmapSize), first) << "a refusal keeps the image";
        return;
    }
    const std::vector<uint16_t> expected(words.begin() + c.entries * c.which,
                                         words.begin() + c.entries * (c.which + 1));
    EXPECT_EQ(bmpPaletteWords(d, c.entries), expected);
    // Only the palette differs from palette 0's image.
    const int32_t paletteEnd = kBmpPaletteAt + 4 * c.entries;
    EXPECT_EQ(Bytes(d.Bitmap, d.Bitmap + kBmpPaletteAt), Bytes(first.begin(), first.begin() + kBmpPaletteAt));
    EXPECT_EQ(Bytes(d.Bitmap + paletteEnd, d.Bitmap + d.BitmapSize), Bytes(first.begin() + paletteEnd, first.end()));
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteChoice, testing::Values(
    ChoiceCase{"4bit_first", 8, 16, 4, 0},
    ChoiceCase{"4bit_second", 8, 16, 4, 1},
    ChoiceCase{"4bit_last", 8, 16, 4, 3},
    ChoiceCase{"4bit_past_last", 8, 16, 4, 4},
    ChoiceCase{"4bit_negative", 8, 16, 4, -1},
    ChoiceCase{"4bit_only_one_asked_second", 8, 16, 1, 1},
    ChoiceCase{"8bit_last", 9, 256, 3, 2},
    ChoiceCase{"8bit_past_last", 9, 256, 3, 3}),
    CaseName());

TEST(PaletteChoice, SixteenBitIgnoresTheNumber)
{
    const Bytes tim = tim16(2, 1, {0x7FFF, 0x001F});
    CKuvro d;
    ASSERT_EQ(d.LoadBytes(tim.data(), tim.size()), 0);
    ASSERT_EQ(d.MakeBitmap(), 0);
    const Bytes first(d.Bitmap, d.Bitmap + d.BitmapSize);
    ASSERT_EQ(d.MakeBitmap(5), 0);
    EXPECT_EQ(Bytes(d.Bitmap, d.Bitmap + d.BitmapSize), first);
}

TEST(PaletteChoice, ClutLengthZeroHasOnlyTheFirst)
{
    Bytes tim = timIndexed(9, palettes(256, 1), 1, 1, {0, 0}, 0);
    // With length 0 the pixel block header is read at 8, over the CLUT's.
    tim[16] = 1; // W
    tim[17] = 0;
    tim[18] = 1; // H
    tim[19] = 0;
    CKuvro d;
    ASSERT_EQ(d.LoadBytes(tim.data(), tim.size()), 0);
    EXPECT_EQ(d.MakeBitmap(0), 0);
    EXPECT_EQ(d.MakeBitmap(1), 1);
}

TEST(LoadBytes, GivesWhatOpenGives)
{
    const Bytes tim = timIndexed(8, rampClut(16), 3, 4, sequence(24, 0x21));
    TempDir dir;
    writeFile(dir / "a.tim", tim);
    CKuvro fromFile;
    ASSERT_EQ(fromFile.Open((dir / "a.tim").c_str()), 0);

    CKuvro fromBytes;
    ASSERT_EQ(fromBytes.LoadBytes(tim.data(), tim.size()), 0);
    EXPECT_EQ(fromBytes.State, 1);
    EXPECT_EQ(fromBytes.Flags, 8u);
    EXPECT_EQ(fromBytes.FileLength, static_cast<int32_t>(tim.size()));
    EXPECT_NE(fromBytes.FileData, tim.data()) << "the decoder owns a copy";
    ASSERT_EQ(fromBytes.MakeBitmap(), 0);
    EXPECT_EQ(Bytes(fromBytes.Bitmap, fromBytes.Bitmap + fromBytes.BitmapSize),
              Bytes(fromFile.Bitmap, fromFile.Bitmap + fromFile.BitmapSize));
}

TEST(LoadBytes, ShortAndEmptyInputsLoadAndAreRefusedByMakeBitmap)
{
    CKuvro d;
    EXPECT_EQ(d.LoadBytes(nullptr, 0), 0);
    EXPECT_EQ(d.State, 1);
    EXPECT_EQ(d.Flags, 0u);
    EXPECT_EQ(d.MakeBitmap(), 1);
    const uint8_t five[5] = {0x10, 0, 0, 0, 2};
    EXPECT_EQ(d.LoadBytes(five, sizeof five), 0);
    EXPECT_EQ(d.Flags, 0u) << "no whole flags word";
    EXPECT_EQ(d.MakeBitmap(), 1);
}

TEST(LoadBytes, TooManyBytesAreRefusedAndChangeNothing)
{
    const Bytes tim = tim16(1, 1, {0x7FFF});
    CKuvro d;
    ASSERT_EQ(d.LoadBytes(tim.data(), tim.size()), 0);
    uint8_t* const data = d.FileData;
    // Never read: the size alone is refused.
    EXPECT_EQ(d.LoadBytes(tim.data(), size_t{1} << 31), 1);
    EXPECT_EQ(d.FileData, data);
    EXPECT_EQ(d.FileLength, static_cast<int32_t>(tim.size()));
    EXPECT_EQ(d.State, 1);
}

} // namespace
