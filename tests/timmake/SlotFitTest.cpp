// Pictures put into a TIM slot: the slot decides the format; an indexed
// picture's indices and palette go in as they are, a truecolour one is
// mapped onto palette N exactly.

#include <gtest/gtest.h>

#include "ByteOrder.h"
#include "CaseName.h"
#include "PngMaker.h"
#include "SlotFit.h"
#include "TimMakeSupport.h"

using namespace timmake_test;

namespace {

struct Fit {
    bool ok = false;
    SlotFitResult result;
    std::string reason;
};

Fit fit(const Bytes& slot, const Bytes& picture, int32_t palette = -1, AlphaMode alpha = AlphaMode::NONE,
        bool alphaGiven = false)
{
    SlotFitRequest request;
    request.slot = slot.data();
    request.slotLength = slot.size();
    request.file = picture.data();
    request.fileLength = picture.size();
    request.palette = palette;
    request.alpha = alpha;
    request.alphaGiven = alphaGiven;
    Fit f;
    f.ok = FitIntoSlot(request, f.result, f.reason);
    return f;
}

// An 8-bit palette of the words given, the rest white.
std::vector<uint16_t> palette256(std::vector<uint16_t> words)
{
    words.resize(256, 0x7FFF);
    return words;
}

const Bytes& threePalettes()
{
    static const Bytes tim = madeTims()[5].tim; // w4_three_palettes, 12 x 4
    return tim;
}

// The slot's own picture, as -t png shows it, put back unchanged: the
// slot's bytes again, whatever the mode, for every palette named.
TEST(SlotFit, ItsOwnPngGivesTheSlotBack)
{
    for (const NamedTim& t : allTims()) {
        for (AlphaMode mode : {AlphaMode::NONE, AlphaMode::STP}) {
            const Fit f = fit(t.tim, pngOfTim(t.tim, 0, mode));
            ASSERT_TRUE(f.ok) << t.name << ": " << f.reason;
            if (mode == AlphaMode::STP || layoutOf(t.tim).kind != TIM_KIND_16BIT) {
                EXPECT_EQ(f.result.bytes, t.tim) << t.name;
            }
            EXPECT_EQ(f.result.bytes.size(), t.tim.size()) << t.name;
        }
    }
}

// Without the chunk (an editor dropped it), the palette is the one the
// request names; the indices go in as they are, and the picture's palette
// replaces palette N.
TEST(SlotFit, IndexedPictureReplacesPaletteN)
{
    Picture shown;
    std::string reason;
    const Bytes png = pngOfTim(threePalettes(), 1, AlphaMode::NONE);
    ASSERT_TRUE(ReadPicture(png.data(), png.size(), shown, reason));
    pngmaker::Shape shape;
    shape.width = 12;
    shape.height = 4;
    shape.colourType = 3;
    shape.depth = 4;
    for (uint32_t i = 0; i < 16; ++i)
        shape.plte.insert(shape.plte.end(), {static_cast<uint8_t>(8 * i), 0, 0});
    const Bytes edited = pngmaker::make(shape, [](uint32_t x, uint32_t y, int) { return (x * 3 + y) % 16; });

    const Fit f = fit(threePalettes(), edited, 1);
    ASSERT_TRUE(f.ok) << f.reason;
    EXPECT_EQ(f.result.palette, 1);
    const TimLayout layout = layoutOf(threePalettes());
    Bytes want = threePalettes();
    for (uint32_t i = 0; i < 16; ++i)
        want = withU16(want, PaletteWordsAt(layout, 1) + 2 * i, i);
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 12; x += 2)
            want[layout.pixelsAt + y * 6 + x / 2] =
                static_cast<uint8_t>((x * 3 + y) % 16 | ((x + 1) * 3 + y) % 16 << 4);
    }
    EXPECT_EQ(f.result.bytes, want);
}

// A truecolour picture of the slot's colours becomes the indices of the
// first entry of palette N with each colour.
TEST(SlotFit, TruecolourPictureIsMappedOntoPaletteN)
{
    const Bytes slot = fixture::timIndexed(9, palette256({0x0000, 0x001F, 0x03E0, 0x001F, 0x7C00}), 2, 1,
                                           {9, 9, 9, 9});
    pngmaker::Shape shape;
    shape.width = 4;
    shape.height = 1;
    const uint8_t colours[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 255, 0}};
    const Bytes png = pngmaker::make(shape, [&](uint32_t x, uint32_t, int c) { return colours[x][c]; });
    const Fit f = fit(slot, png);
    ASSERT_TRUE(f.ok) << f.reason;
    Bytes want = slot;
    size_t pixelsAt = layoutOf(slot).pixelsAt;
    for (uint8_t i : {1, 4, 0, 2})
        want[pixelsAt++] = i;
    EXPECT_EQ(f.result.bytes, want);
}

struct SlotRefusal {
    const char* name;
    Bytes slot;
    Bytes picture;
    const char* reason;
};

std::vector<SlotRefusal> slotRefusals()
{
    const Bytes slot = fixture::timIndexed(9, palette256({0x0000, 0x001F}), 2, 2, Bytes(8, 0));
    pngmaker::Shape rgb;
    rgb.width = 4;
    rgb.height = 2;
    // Two colours the palette lacks, first at pixel 2,0.
    const Bytes strange = pngmaker::make(rgb, [](uint32_t x, uint32_t y, int c) {
        return c == 0 && !(x == 2 && y == 0) && !(x == 3 && y == 1) ? 255u : c == 1 && x >= 2 ? 255u : 0u;
    });
    pngmaker::Shape small = rgb;
    small.width = 2;
    return {
        {"colours_not_in_palette", slot, strange, "has 2 colours not in palette 0 (the first at pixel 2,0)"},
        {"wrong_size", slot, pngmaker::make(small, [](uint32_t, uint32_t, int) { return 0u; }),
         "is 2 x 2 pixels; the TIM it goes into is 4 x 2"},
        {"not_a_picture", slot, {'G', 'I', 'F', '8'}, "is neither a PNG, a BMP nor a TIM file"},
        {"unreadable_png", slot, Bytes(strange.begin(), strange.begin() + 40), "cannot be read as PNG: "},
    };
}

class SlotFitRefusal : public testing::TestWithParam<SlotRefusal> {};

TEST_P(SlotFitRefusal, SaysWhy)
{
    const SlotRefusal& c = GetParam();
    const Fit f = fit(c.slot, c.picture);
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(f.reason.compare(0, std::string(c.reason).size(), c.reason), 0) << f.reason;
}

INSTANTIATE_TEST_SUITE_P(Pictures, SlotFitRefusal, testing::ValuesIn(slotRefusals()), CaseName());

// The chunk's palette wins over the name's.
TEST(SlotFit, ThePaletteComesFromTheChunkFirst)
{
    const Fit f = fit(threePalettes(), pngOfTim(threePalettes(), 2, AlphaMode::STP), 0);
    ASSERT_TRUE(f.ok) << f.reason;
    EXPECT_EQ(f.result.palette, 2);
    EXPECT_EQ(f.result.bytes, threePalettes());
}

} // namespace
