// The way back: every TIM through its PNG (-a stp) and back is the same
// file, byte for byte; through its BMP and back, the same pixels and
// palette words when it has no STP bits.

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "CaseName.h"
#include "TimMakeSupport.h"

using namespace timmake_test;

namespace {

class TimRoundTrip : public testing::TestWithParam<NamedTim> {};

TEST_P(TimRoundTrip, ThroughPngWithStpGivesTheSameBytes)
{
    const Bytes& tim = GetParam().tim;
    const TimLayout layout = layoutOf(tim);
    // The first palette and the last: the chunk names the one shown.
    for (int32_t palette : {0, std::max(0, layout.palettes - 1)}) {
        const Bytes png = pngOfTim(tim, palette, AlphaMode::STP);
        ASSERT_FALSE(png.empty());
        const Made back = timOf(png);
        ASSERT_TRUE(back.ok) << back.reason;
        EXPECT_EQ(back.warning, "");
        EXPECT_EQ(back.tim, tim) << "palette " << palette;
    }
}

// The word a 16-bit pixel comes back as from a PNG made in mode: STP
// keeps every word, BLACK loses the STP bit but keeps 0x8000 apart from
// 0x0000, NONE loses both.
uint16_t keptWord(uint16_t word, AlphaMode mode)
{
    if (mode == AlphaMode::STP)
        return word;
    if (mode == AlphaMode::BLACK && word != 0 && (word & 0x7FFF) == 0)
        return 0x8000;
    return static_cast<uint16_t>(word & 0x7FFF);
}

// In the other modes an indexed TIM comes back whole as well: its palette
// words are kept however the PNG showed them, as long as the picture's
// palette was not changed. A 16-bit TIM's pixels come back as the mode
// shows them, every other byte as it was.
TEST_P(TimRoundTrip, ThroughPngInTheOtherModesKeepsWhatTheModeShows)
{
    const Bytes& tim = GetParam().tim;
    const TimLayout layout = layoutOf(tim);
    for (AlphaMode mode : {AlphaMode::NONE, AlphaMode::BLACK}) {
        const Made back = timOf(pngOfTim(tim, 0, mode));
        ASSERT_TRUE(back.ok) << back.reason;
        Bytes want = tim;
        if (layout.kind == TIM_KIND_16BIT) {
            const size_t end = layout.pixelsAt + 2 * static_cast<size_t>(layout.w) * static_cast<size_t>(layout.h);
            for (size_t at = layout.pixelsAt; at < end; at += 2)
                want = withU16(want, at, keptWord(ReadU16(tim.data() + at), mode));
        }
        EXPECT_EQ(back.tim, want) << static_cast<int>(mode);
    }
}

// The words at a, count of them, as a BMP shows them: without STP bits.
std::vector<uint16_t> wordsWithoutStp(const uint8_t* a, size_t count)
{
    std::vector<uint16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<uint16_t>(ReadU16(a + 2 * i) & 0x7FFF);
    return words;
}

// The BMP holds the same words less their STP bits (so all of them for a
// TIM without any); an indexed TIM's indices are the same.
TEST_P(TimRoundTrip, ThroughBmpGivesTheSamePixelsAndPalette)
{
    const Bytes& tim = GetParam().tim;
    const TimLayout layout = layoutOf(tim);
    const size_t pixelBytes = 2 * static_cast<size_t>(layout.w) * static_cast<size_t>(layout.h);
    const Made back = timOf(bmpOfTim(tim, 0));
    ASSERT_TRUE(back.ok) << back.reason;
    const TimLayout made = layoutOf(back.tim);
    ASSERT_EQ(made.kind, layout.kind);
    ASSERT_EQ(made.w, layout.w);
    ASSERT_EQ(made.h, layout.h);
    EXPECT_EQ(back.tim.size(), made.pixelsAt + pixelBytes) << "nothing after the pixels";
    const uint8_t* pixels = tim.data() + layout.pixelsAt;
    const uint8_t* madePixels = back.tim.data() + made.pixelsAt;
    if (layout.kind == TIM_KIND_16BIT) {
        EXPECT_EQ(wordsWithoutStp(madePixels, pixelBytes / 2), wordsWithoutStp(pixels, pixelBytes / 2));
        return;
    }
    EXPECT_TRUE(std::equal(pixels, pixels + pixelBytes, madePixels)) << "indices";
    const auto entries = static_cast<size_t>(layout.paletteEntries);
    EXPECT_EQ(wordsWithoutStp(back.tim.data() + kTimClutWordsAt, entries),
              wordsWithoutStp(tim.data() + kTimClutWordsAt, entries));
    EXPECT_EQ(made.pixelsAt, kTimClutWordsAt + 2 * entries + 12) << "one palette, consistent lengths";
}

INSTANTIATE_TEST_SUITE_P(Tims, TimRoundTrip, testing::ValuesIn(allTims()), CaseName());

} // namespace
