// The About box: a fixed frame without title-bar buttons, shown modally over
// the main window from the Help menu.

#include "ViewerFixture.h"

namespace {

// Gives the window's rectangle in parent's client coordinates: GetWindowRect gives screen
// coordinates, and MapWindowPoints with a null source converts both corners, which a RECT holds as
// two consecutive POINTs.
RECT placeIn(HWND window, HWND parent)
{
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace

TEST_F(ViewerTest, AboutBoxLayout)
{
    start();
    HWND box = Win32Window(Form2);
    EXPECT_EQ(driver::TextOf(box), "Kuvroのバージョン情報");
    // The box exists, hidden, from startup and is owned by the main window.
    EXPECT_FALSE(IsWindowVisible(box));
    EXPECT_EQ(GetWindow(box, GW_OWNER), Win32Window(form));
    RECT client;
    GetClientRect(box, &client);
    EXPECT_EQ(client.right, 417);
    EXPECT_EQ(client.bottom, 128);
    const LONG_PTR style = GetWindowLongPtrW(box, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_SYSMENU) << "no system menu and no title-bar buttons";
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_FALSE(style & WS_THICKFRAME) << "a frame that cannot be resized";

    EXPECT_EQ(driver::TextOf(Win32Window(Form2->StaticText1)), "Kuvro for win95 version 1.01");
    HWND close = Win32Window(Form2->BitBtn1);
    EXPECT_EQ(driver::TextOf(close), "閉じる");
    const RECT button = placeIn(close, box);
    EXPECT_EQ(button.left, 168);
    EXPECT_EQ(button.top, 80);
    EXPECT_EQ(button.right - button.left, 75);
    EXPECT_EQ(button.bottom - button.top, 25);
    EXPECT_EQ(GetWindowLongPtrW(close, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON) << "not the default button";
}

TEST_F(ViewerTest, AboutBoxShowsTheProgramIcon)
{
    start();
    const driver::Pixels icon = driver::CaptureClient(Win32Window(Form2->Image1));
    ASSERT_EQ(icon.width, 41);
    const uint32_t background = GetSysColor(COLOR_BTNFACE);
    // GetSysColor gives 0x00BBGGRR; swapping the low and high bytes matches the order of the
    // captured pixels, e.g. 0x00332211 becomes 0x00112233.
    const uint32_t face = (background & 0xFF) << 16 | (background & 0xFF00) | (background >> 16 & 0xFF);
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            drawn += icon.at(x, y) != face;
    EXPECT_GT(drawn, 100) << "the 32 x 32 icon at the top-left corner";
    // The image is 41 pixels wide, so (40, 40) lies outside the icon's square.
    EXPECT_EQ(icon.at(40, 40), face) << "nothing beyond the icon";
}

TEST_F(ViewerTest, AboutBoxClosesOnItsFrameToo)
{
    start();
    HWND box = Win32Window(Form2);
    // The single answer sends WM_CLOSE to the modal window, as closing its frame would, instead of
    // pressing the button.
    ModalAnswers answers({[&](HWND modal) { SendMessageW(modal, WM_CLOSE, 0, 0); }}, {Win32Window(form)});
    choose(form->About1);
    EXPECT_EQ(answers.answered(), 1u);
    EXPECT_FALSE(IsWindowVisible(box));
    // Once the modal loop ends, the owner must be enabled again, and closing without the button
    // leaves mrCancel as the result.
    EXPECT_TRUE(IsWindowEnabled(Win32Window(form)));
    EXPECT_EQ(Form2->ModalResult, mrCancel);
}

// Moved to a screen of twice the resolution, the windows draw their layout
// at twice the size.
TEST_F(ViewerTest, WindowsFollowTheScreenResolution)
{
    start();
    HWND box = Win32Window(Form2);
    RECT frame;
    GetWindowRect(box, &frame);
    // Twice the current frame size, anchored at the same top-left corner.
    const RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                         frame.top + 2 * (frame.bottom - frame.top)};
    // 192 DPI is twice the 96 DPI baseline, so the 96-DPI layout doubles: 168,80 and 75 x 25
    // become 336,160 and 150 x 50.
    SendMessageW(box, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    const RECT button = placeIn(Win32Window(Form2->BitBtn1), box);
    EXPECT_EQ(button.left, 336);
    EXPECT_EQ(button.top, 160);
    EXPECT_EQ(button.right - button.left, 150);
    EXPECT_EQ(button.bottom - button.top, 50);
    LOGFONTW title{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(Win32Window(Form2->StaticText1), WM_GETFONT, 0, 0)),
               sizeof title, &title);
    // A negative lfHeight is a character height in pixels; -32 is twice -16.
    EXPECT_EQ(title.lfHeight, -32);

    GetWindowRect(Win32Window(form), &frame);
    // The main window gets its unchanged frame as the suggestion; only the DPI in wParam changes.
    SendMessageW(Win32Window(form), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&frame));
    RECT first{};
    SendMessageW(Win32Window(form->ToolBar1), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // 46 and 44 are the doubled sizes, that is, 23 and 22 before the change.
    EXPECT_EQ(first.right - first.left, 46);
    RECT label;
    GetWindowRect(Win32Window(form->Label1), &label);
    EXPECT_EQ(label.bottom - label.top, 44);
}
