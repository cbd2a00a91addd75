// What the picture control paints: every pixel of each kind read back from
// the window, against the decoder's BMP file image and against the colour
// words of the TIM; and pictures of several sizes shown one after another.

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "BmpColour.h"
#include "CaseName.h"
#include "ViewerTest.h"

using namespace fixture;

namespace {

// A 15-bit colour word as the 24-bit colour the viewer shows (0xRRGGBB).
uint32_t colourOf(uint16_t word)
{
    return static_cast<uint32_t>((word & 31) << 3) << 16 | static_cast<uint32_t>(((word >> 5) & 31) << 3) << 8
           | static_cast<uint32_t>(((word >> 10) & 31) << 3);
}

// The pixels painted that differ from the BMP file image; the first few
// are reported.
int wrongPixels(const ShownPixels& painted, const uint8_t* bmp)
{
    int wrong = 0;
    for (int y = 0; y < painted.height; ++y)
        for (int x = 0; x < painted.width; ++x) {
            const uint32_t expected = bmpColour(bmp, x, y);
            if (painted.at(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << painted.at(x, y) << " instead of "
                              << expected;
        }
    return wrong;
}

struct PixelCase {
    const char* name;
    Bytes tim;
    std::vector<uint16_t> topRow;  // colour word of each pixel of the top row, when given
};

class Pixels : public ViewerTest, public testing::WithParamInterface<PixelCase> {};

std::vector<uint16_t> distinctWords(size_t n)
{
    std::vector<uint16_t> words;
    for (size_t i = 0; i < n; ++i)
        words.push_back(static_cast<uint16_t>((i * 2731 + 17) & 0x7FFF));
    return words;
}

const std::vector<uint16_t> clut16 = rampClut(16);
const std::vector<uint16_t> clut256 = rampClut(256);

} // namespace

TEST_P(Pixels, WindowShowsEveryPixelOfTheImage)
{
    const PixelCase& c = GetParam();
    start({writeTim("kind.tim", c.tim)});
    ASSERT_FALSE(form->Image1->Picture->Bitmap->Empty());
    const ShownPixels painted = driver->picturePixels();
    ASSERT_EQ(painted.width, pictureWidth());
    ASSERT_EQ(painted.height, pictureHeight());
    EXPECT_EQ(wrongPixels(painted, form->BmpData), 0);
    if (c.topRow.empty())
        return;
    ASSERT_EQ(pictureWidth(), static_cast<int>(c.topRow.size()));
    for (size_t x = 0; x < c.topRow.size(); ++x)
        EXPECT_EQ(painted.at(static_cast<int>(x), 0), colourOf(c.topRow[x])) << "pixel " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Pixels,
    testing::Values(PixelCase{"Direct16", tim16(7, 5, distinctWords(35)), {}},
                    // 4 x 3 words of 4-bit pixels: 16 x 3, low nibble first.
                    PixelCase{"Indexed4", timIndexed(8, clut16, 4, 3, sequence(24, 3)), {}},
                    PixelCase{"Indexed8", timIndexed(9, clut256, 5, 4, sequence(40, 100)), {}},
                    PixelCase{"Direct16Row", tim16(3, 1, {0x001F, 0x03E0, 0x7C00}), {0x001F, 0x03E0, 0x7C00}},
                    // Low nibble first: 0x21 holds pixels 1 then 2.
                    PixelCase{"Indexed4Row", timIndexed(8, clut16, 1, 1, {0x21, 0xF3}),
                              {clut16[1], clut16[2], clut16[3], clut16[15]}},
                    PixelCase{"Indexed8Row", timIndexed(9, clut256, 1, 1, {5, 200}), {clut256[5], clut256[200]}}),
    CaseName());

namespace {

// Pictures of one kind in several sizes: a picture of the size of the one
// before is written over it, and each must show its own pixels, not the
// last one's, whatever size came before.
struct PagingCase {
    const char* name;
    int kind;  // 4, 8 or 16 bits a pixel
};

class Paging : public ViewerTest, public testing::WithParamInterface<PagingCase> {
protected:
    // A width x height picture (width a multiple of 4) and the colour word
    // of each of its pixels, rows top first.
    struct Picture {
        Bytes tim;
        std::vector<uint16_t> words;
    };
    static Picture picture(int kind, int16_t width, int16_t height, uint8_t seed)
    {
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        Picture p;
        if (kind == 16) {
            for (size_t i = 0; i < pixels; ++i)
                p.words.push_back(static_cast<uint16_t>((i * 97 + seed * 131) & 0x7FFF));
            p.tim = tim16(width, height, p.words);
            return p;
        }
        const std::vector<uint16_t> clut = rampClut(kind == 4 ? 16 : 256);
        const Bytes indices = sequence(kind == 4 ? pixels / 2 : pixels, seed);
        for (size_t i = 0; i < pixels; ++i) {
            // 4-bit: the low nibble holds the left pixel.
            const int index = kind == 8 ? indices[i] : (indices[i / 2] >> (i % 2 == 0 ? 0 : 4)) & 15;
            p.words.push_back(clut[static_cast<size_t>(index)]);
        }
        p.tim = timIndexed(kind == 4 ? 8 : 9, clut, static_cast<int16_t>(width * kind / 16), height, indices);
        return p;
    }
};

} // namespace

TEST_P(Paging, EachPictureShowsItsOwnPixels)
{
    const int kind = GetParam().kind;
    const struct {
        int16_t width;
        int16_t height;
    } sizes[] = {{16, 8}, {16, 8}, {8, 4}, {24, 12}, {24, 12}, {16, 8}};
    std::vector<Picture> pictures;
    std::vector<std::string> names;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        pictures.push_back(picture(kind, sizes[i].width, sizes[i].height, static_cast<uint8_t>(17 * i + 3)));
        names.push_back(writeTim("p" + std::to_string(i) + ".tim", pictures.back().tim));
    }
    start(names);
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0)
            choose(form->N6);
        driver->settle();
        ASSERT_EQ(pictureWidth(), sizes[i].width) << "picture " << i;
        ASSERT_EQ(pictureHeight(), sizes[i].height) << "picture " << i;
        const ShownPixels painted = driver->picturePixels();
        ASSERT_GE(painted.width, sizes[i].width) << "picture " << i;
        ASSERT_GE(painted.height, sizes[i].height) << "picture " << i;
        for (int y = 0; y < sizes[i].height; ++y) {
            for (int x = 0; x < sizes[i].width; ++x) {
                const uint16_t word = pictures[i].words[static_cast<size_t>(y * sizes[i].width + x)];
                ASSERT_EQ(painted.at(x, y), colourOf(word)) << "picture " << i << ", pixel " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Paging,
                         testing::Values(PagingCase{"Indexed4", 4}, PagingCase{"Indexed8", 8},
                                         PagingCase{"Direct16", 16}),
                         CaseName());
