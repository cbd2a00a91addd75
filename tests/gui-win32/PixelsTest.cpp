// What the picture control paints where the system draws it: the background where
// the control reaches past its picture; and the scroll box around a large
// picture.

#include "BmpColour.h"
#include "CaseName.h"
#include "ViewerFixture.h"

using namespace fixture;

namespace {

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

} // namespace

namespace {

// A picture control larger than its picture by so many pixels across and
// down (the viewer's takes the picture's size; a control of a fixed size
// would not).
struct MarginCase {
    const char* name;
    int across;
    int down;
};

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
                         CaseName());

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
