// A truecolour PNG whose rows are read only as the TIM wants them
// (ReadPictureRowsLater) makes what the picture read whole makes: the
// same bytes, the same warning, and when refused the same reason, a fault
// in the pixels told first as when they are read before anything else.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "PngMaker.h"
#include "TimChunk.h"
#include "TimMakeSupport.h"

using namespace timmake_test;

namespace {

struct RowsCase {
    std::string name;
    Bytes file;
    TimMakeOptions options;
};

Made timOfRowsLater(const Bytes& file, const TimMakeOptions& options)
{
    Made made;
    Picture picture;
    if (!ReadPictureRowsLater(file.data(), file.size(), picture, made.reason))
        return made;
    made.ok = MakeTim(picture, options, made.tim, made.reason, made.warning);
    return made;
}

// A truecolour PNG of width x height, colour type and depth as given:
// pixel (x, y)'s samples run through the colours' 5-bit steps, and its
// alpha (when it has one) through 0, partial and 255.
Bytes truecolourPng(uint32_t width, uint32_t height, int colourType, int bits = 8, bool interlaced = false,
                    std::vector<std::pair<std::string, Bytes>> chunks = {})
{
    pngmaker::Shape shape;
    shape.width = width;
    shape.height = height;
    shape.colourType = colourType;
    shape.depth = bits;
    shape.interlaced = interlaced;
    shape.chunks = std::move(chunks);
    const int channels = pngmaker::channelsOf(colourType);
    return pngmaker::make(shape, [=](uint32_t x, uint32_t y, int c) {
        const uint32_t top = (1u << bits) - 1;
        if ((c == 3 && channels == 4) || (c == 1 && channels == 2))
            return (x + 2 * y) % 3 == 0 ? 0u : (x + y) % 3 == 0 ? top / 2 : top;
        return ((x * 37 + y * 11 + static_cast<uint32_t>(c) * 101) * (top / 31 + 1)) & top;
    });
}

TimMakeOptions withDepth(int32_t bits)
{
    TimMakeOptions o;
    o.depth = bits;
    return o;
}

TimMakeOptions at(VramPlace place)
{
    TimMakeOptions o;
    o.pixelsAt = place;
    o.pixelsAtGiven = true;
    return o;
}

// The file cut inside its IDAT chunk: its rows cannot all be read.
Bytes cutShort(Bytes png)
{
    png.resize(png.size() - 40);
    return png;
}

// A chunk PNG of tim (with the STP mode) whose pixels are redrawn as RGBA
// of width x height, the chunk kept.
Bytes redrawnWithChunk(const Bytes& tim, uint32_t width, uint32_t height)
{
    const Bytes png = pngOfTim(tim, 0, AlphaMode::STP);
    Picture p;
    std::string reason;
    ReadPicture(png.data(), png.size(), p, reason);
    return truecolourPng(width, height, 6, 8, false, {{kTimChunkType, p.chunk}});
}

std::vector<RowsCase> rowsCases()
{
    std::vector<RowsCase> cases;
    for (const NamedTim& tim : allTims()) {
        for (AlphaMode mode : {AlphaMode::NONE, AlphaMode::BLACK, AlphaMode::STP})
            cases.push_back({tim.name + "_mode" + std::to_string(static_cast<int>(mode)), pngOfTim(tim.tim, 0, mode), {}});
    }
    const Bytes sixteen = madeTims()[2].tim; // w16_all_kinds_of_words: 4 x 2
    const Bytes four = madeTims()[5].tim;    // w4_three_palettes: 12 x 4
    TimMakeOptions quantize = withDepth(4);
    quantize.quantize = true;
    const std::vector<RowsCase> more = {
        {"rgb", truecolourPng(33, 7, 2), {}},
        {"rgba", truecolourPng(33, 7, 6), {}},
        {"grey", truecolourPng(9, 5, 0), {}},
        {"grey_alpha", truecolourPng(9, 5, 4), {}},
        {"rgba_16_bit_samples", truecolourPng(10, 3, 6, 16), {}},
        {"grey_2_bit_samples", truecolourPng(8, 3, 0, 2), {}},
        {"rgb_interlaced", truecolourPng(13, 11, 2, 8, true), {}},
        {"rgb_as_16", truecolourPng(33, 7, 2), withDepth(16)},
        {"rgb_as_8", truecolourPng(32, 7, 2), withDepth(8)},
        {"rgb_as_4_too_many_colours", truecolourPng(32, 7, 2), withDepth(4)},
        {"rgb_as_4_quantized", truecolourPng(32, 7, 2), quantize},
        {"rgb_outside_vram", truecolourPng(33, 7, 2), at({1000, 0})},
        {"cut_short", cutShort(truecolourPng(64, 64, 6)), {}},
        {"cut_short_as_4", cutShort(truecolourPng(64, 64, 6)), withDepth(4)},
        {"cut_short_outside_vram", cutShort(truecolourPng(64, 64, 6)), at({1000, 0})},
        {"cut_short_with_16_bit_chunk", cutShort(redrawnWithChunk(sixteen, 4, 2)), {}},
        {"16_bit_chunk", redrawnWithChunk(sixteen, 4, 2), {}},
        {"16_bit_chunk_other_size", redrawnWithChunk(sixteen, 5, 2), {}},
        {"16_bit_chunk_as_4", redrawnWithChunk(sixteen, 4, 2), withDepth(4)},
        {"16_bit_chunk_outside_vram", redrawnWithChunk(sixteen, 4, 2), at({1022, 0})},
        {"4_bit_chunk_colours_not_in_palette", redrawnWithChunk(four, 12, 4), {}},
        {"4_bit_chunk_as_16", redrawnWithChunk(four, 12, 4), withDepth(16)},
        {"4_bit_chunk_cut_short", cutShort(redrawnWithChunk(four, 12, 4)), {}},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

class PngRowsLater : public testing::TestWithParam<RowsCase> {};

TEST_P(PngRowsLater, MakeWhatTheWholePictureMakes)
{
    const RowsCase& c = GetParam();
    const Made whole = timOf(c.file, c.options);
    const Made rows = timOfRowsLater(c.file, c.options);
    EXPECT_EQ(rows.ok, whole.ok);
    EXPECT_EQ(rows.reason, whole.reason);
    EXPECT_EQ(rows.warning, whole.warning);
    if (whole.ok) {
        EXPECT_TRUE(rows.tim == whole.tim) << "the TIMs differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngRowsLater, testing::ValuesIn(rowsCases()), CaseName());

// Only a truecolour PNG that is not interlaced leaves its rows in the
// file; the cases above go through both ways.
TEST(PngRowsLeft, OnlyByATruecolourPngThatIsNotInterlaced)
{
    struct Kind {
        Bytes file;
        bool left;
    };
    const Kind kinds[] = {
        {truecolourPng(4, 4, 2), true},
        {truecolourPng(4, 4, 0, 4), true},
        {truecolourPng(4, 4, 2, 8, true), false},
        {pngOfTim(madeTims()[5].tim, 0, AlphaMode::STP), false},
    };
    for (const Kind& kind : kinds) {
        Picture picture;
        std::string reason;
        ASSERT_TRUE(ReadPictureRowsLater(kind.file.data(), kind.file.size(), picture, reason)) << reason;
        EXPECT_EQ(picture.rows != nullptr, kind.left);
        EXPECT_EQ(picture.rgba.size(), kind.left ? 0u : picture.indexed ? 0u : 4 * picture.pixels());
        ASSERT_TRUE(LoadPictureRows(picture, reason)) << reason;
        EXPECT_EQ(picture.rows, nullptr);
    }
    // A fault in the rows comes out when they are read.
    const Bytes cut = cutShort(truecolourPng(64, 64, 6));
    Picture picture;
    std::string reason;
    ASSERT_TRUE(ReadPictureRowsLater(cut.data(), cut.size(), picture, reason)) << reason;
    EXPECT_FALSE(CheckPictureRows(picture, reason));
    EXPECT_NE(reason.find("cannot be read as PNG"), std::string::npos) << reason;
}

} // namespace
