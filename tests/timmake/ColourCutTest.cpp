// Each -a mode of -t tim undoes the same mode of -t png: chosen words
// through the PNG's colours and back, and colours no PNG of Kuvro's has.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ColourCut.h"
#include "ColourWord.h"

namespace {

struct WordCase {
    const char* name;
    uint16_t word;
    uint16_t none;  // what comes back in each mode
    uint16_t black;
    uint16_t stp;
};

// STP keeps every word; BLACK loses the STP bit but keeps 0x8000 apart
// from 0x0000; NONE loses both.
const WordCase kWordCases[] = {
    {"transparent_0000", 0x0000, 0x0000, 0x0000, 0x0000},
    {"black_8000", 0x8000, 0x0000, 0x8000, 0x8000},
    {"white", 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF},
    {"white_stp", 0xFFFF, 0x7FFF, 0x7FFF, 0xFFFF},
    {"grey_stp", 0x8421, 0x0421, 0x0421, 0x8421},
    {"red", 0x001F, 0x001F, 0x001F, 0x001F},
    {"green_stp", 0x83E0, 0x03E0, 0x03E0, 0x83E0},
    {"darkest_blue", 0x0400, 0x0400, 0x0400, 0x0400},
};

class ColourCutWords : public testing::TestWithParam<WordCase> {};

Rgba pngColourOf(uint16_t word, AlphaMode mode)
{
    return Rgba{ExpandTo8(RedOf(word)), ExpandTo8(GreenOf(word)), ExpandTo8(BlueOf(word)), AlphaOf(word, mode)};
}

TEST_P(ColourCutWords, ThroughThePngColourOfEachMode)
{
    const WordCase& c = GetParam();
    EXPECT_EQ(WordOf(pngColourOf(c.word, AlphaMode::NONE), AlphaMode::NONE), c.none);
    EXPECT_EQ(WordOf(pngColourOf(c.word, AlphaMode::BLACK), AlphaMode::BLACK), c.black);
    EXPECT_EQ(WordOf(pngColourOf(c.word, AlphaMode::STP), AlphaMode::STP), c.stp);
    // A BMP's colour (v << 3, no alpha) as read in mode NONE.
    const Rgba bmp{ScaleTo8(RedOf(c.word)), ScaleTo8(GreenOf(c.word)), ScaleTo8(BlueOf(c.word)), 255};
    EXPECT_EQ(WordOf(bmp, AlphaMode::NONE), c.none);
}

TEST_P(ColourCutWords, LooksAlikeAsThePngShowsThem)
{
    const WordCase& c = GetParam();
    for (AlphaMode mode : {AlphaMode::NONE, AlphaMode::BLACK, AlphaMode::STP})
        EXPECT_EQ(LookOfColour(pngColourOf(c.word, mode), mode), LookOfWord(c.word, mode)) << static_cast<int>(mode);
}

INSTANTIATE_TEST_SUITE_P(Words, ColourCutWords, testing::ValuesIn(kWordCases), CaseName());

struct ColourCase {
    const char* name;
    Rgba colour;
    uint16_t none;
    uint16_t black;
    uint16_t stp;
};

const ColourCase kColourCases[] = {
    // Alpha 0 is not drawn, whatever colour an editor left under it.
    {"alpha0_pink", {255, 0, 255, 0}, 0x7C1F, 0x0000, 0x0000},
    {"alpha0_black", {0, 0, 0, 0}, 0x0000, 0x0000, 0x0000},
    {"opaque_black", {0, 0, 0, 255}, 0x0000, 0x8000, 0x8000},
    {"half_black", {0, 0, 0, 128}, 0x0000, 0x8000, 0x8000},
    {"alpha1_red", {255, 0, 0, 1}, 0x001F, 0x001F, 0x801F},
    {"alpha254_red", {255, 0, 0, 254}, 0x001F, 0x001F, 0x801F},
    // The low three bits of each channel are cut.
    {"cut_channels", {0x0F, 0x17, 0xFF, 255}, 0x7C41, 0x7C41, 0x7C41},
    {"nearly_black", {7, 7, 7, 255}, 0x0000, 0x8000, 0x8000},
};

class ColourCutColours : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourCutColours, BecomeTheirWordInEachMode)
{
    const ColourCase& c = GetParam();
    EXPECT_EQ(WordOf(c.colour, AlphaMode::NONE), c.none);
    EXPECT_EQ(WordOf(c.colour, AlphaMode::BLACK), c.black);
    EXPECT_EQ(WordOf(c.colour, AlphaMode::STP), c.stp);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourCutColours, testing::ValuesIn(kColourCases), CaseName());

} // namespace
