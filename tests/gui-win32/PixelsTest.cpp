// What the picture control paints: every pixel of each kind read back from
// the window, against the decoder's BMP file image; the background where
// the control reaches past its picture; and the scroll box around a large
// picture.

#include <ostream>

#include "ViewerFixture.h"

using namespace fixture;

namespace {

uint32_t read16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0] | (p[1] << 8));
}

// The colour (0xRRGGBB) at x, y (top row 0) of a bottom-up BMP file image
// of 4, 8 or 24 bits per pixel.
uint32_t bmpColour(const uint8_t* bmp, int x, int y)
{
    const auto width = static_cast<int32_t>(get32(bmp + 18));
    const auto height = static_cast<int32_t>(get32(bmp + 22));
    const uint32_t bits = read16(bmp + 28);
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    const uint8_t* row = bmp + get32(bmp + 10) + static_cast<size_t>(height - 1 - y) * stride;
    const uint8_t* bgr = nullptr;
    if (bits == 24) {
        bgr = row + 3 * x;
    } else {
        const uint8_t byte = bits == 8 ? row[x] : row[x / 2];
        const uint8_t index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 15);
        bgr = bmp + 54 + 4 * index;
    }
    return static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

// The pixels painted that differ from the picture in bmp at the top-left
// corner and from background (0xRRGGBB) elsewhere; the first few are
// reported.
int wrongPixels(const driver::Pixels& painted, const uint8_t* bmp, int width, int height, uint32_t background)
{
    int wrong = 0;
    for (int y = 0; y < painted.height; ++y)
        for (int x = 0; x < painted.width; ++x) {
            const uint32_t expected = x < width && y < height ? bmpColour(bmp, x, y) : background;
            if (painted.at(x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << painted.at(x, y) << " instead of "
                              << expected;
        }
    return wrong;
}

struct PixelCase {
    const char* label;
    Bytes tim;
};

std::ostream& operator<<(std::ostream& os, const PixelCase& c)
{
    return os << c.label;
}

class Pixels : public ViewerTest, public testing::WithParamInterface<PixelCase> {};

std::vector<uint16_t> distinctWords(size_t n)
{
    std::vector<uint16_t> words;
    for (size_t i = 0; i < n; ++i)
        words.push_back(static_cast<uint16_t>((i * 2731 + 17) & 0x7FFF));
    return words;
}

} // namespace

TEST_P(Pixels, WindowShowsEveryPixelOfTheImage)
{
    start({writeTim("kind.tim", GetParam().tim)});
    ASSERT_FALSE(form->Image1->Picture->Bitmap->Empty());
    const driver::Pixels painted = driver::CaptureClient(Win32Window(form->Image1));
    ASSERT_EQ(painted.width, pictureWidth());
    ASSERT_EQ(painted.height, pictureHeight());
    EXPECT_EQ(wrongPixels(painted, form->BmpData, painted.width, painted.height, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Pixels,
    testing::Values(PixelCase{"Direct16", tim16(7, 5, distinctWords(35))},
                    // 4 x 3 words of 4-bit pixels: 16 x 3, low nibble first.
                    PixelCase{"Indexed4", timIndexed(8, rampClut(16), 4, 3, sequence(24, 3))},
                    PixelCase{"Indexed8", timIndexed(9, rampClut(256), 5, 4, sequence(40, 100))}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.label); });

namespace {

// A picture control larger than its picture by so many pixels across and
// down (the viewer's takes the picture's size; a control of a fixed size
// would not).
struct MarginCase {
    const char* label;
    int across;
    int down;
};

std::ostream& operator<<(std::ostream& os, const MarginCase& c)
{
    return os << c.label;
}

class PictureMargin : public ViewerTest, public testing::WithParamInterface<MarginCase> {};

} // namespace

TEST_P(PictureMargin, BackgroundFillsWhatThePictureLeaves)
{
    start({writeTim("small.tim", timIndexed(8, rampClut(16), 4, 3, sequence(24, 3)))});
    ASSERT_FALSE(form->Image1->Picture->Bitmap->Empty());
    HWND image = Win32Window(form->Image1);
    SetWindowPos(image, nullptr, 0, 0, pictureWidth() + GetParam().across, pictureHeight() + GetParam().down,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const driver::Pixels painted = driver::CaptureClient(image);
    ASSERT_EQ(painted.width, pictureWidth() + GetParam().across);
    ASSERT_EQ(painted.height, pictureHeight() + GetParam().down);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t background = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
    EXPECT_EQ(wrongPixels(painted, form->BmpData, pictureWidth(), pictureHeight(), background), 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, PictureMargin,
                         testing::Values(MarginCase{"Right", 9, 0}, MarginCase{"Below", 0, 7},
                                         MarginCase{"RightAndBelow", 9, 7}),
                         [](const testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.label); });

TEST_F(ViewerTest, LargePictureScrollsBothWays)
{
    start({writeValid("large.tim", 900, 700)});
    HWND box = Win32Window(form->ScrollBox1);
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(box, bar, &info));
        EXPECT_EQ(info.nMax, bar == SB_HORZ ? 899 : 699);
        EXPECT_GT(info.nPage, 0u);
    }
    SendMessageW(box, WM_HSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
    RECT picture;
    GetWindowRect(Win32Window(form->Image1), &picture);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&picture), 2);
    RECT client;
    GetClientRect(box, &client);
    EXPECT_LT(picture.left, 0);
    EXPECT_EQ(picture.bottom, client.bottom) << "scrolled to the last row";

    // A small picture afterwards sits at the top-left corner again.
    const std::string small = writeValid("small.tim", 8, 8);
    form->FileList->RemoveAll();
    form->FileList->Add(small.c_str(), static_cast<uint32_t>(small.size()) + 1);
    form->FileCount = 1;
    form->CurrentIndex = 0;
    ASSERT_EQ(form->OpenEntry(0), 0);
    GetWindowRect(Win32Window(form->Image1), &picture);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&picture), 2);
    EXPECT_EQ(picture.left, 0);
    EXPECT_EQ(picture.top, 0);
}
