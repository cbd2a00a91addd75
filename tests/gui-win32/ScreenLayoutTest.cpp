// What the screen shows after the layout of the main window changes: the
// toolbar hidden and shown again, the window resized. The pixels are read
// from the screen itself (the desktop's device context), where a window
// that was moved but never repainted shows its stale pixels; a window's own
// painting (PrintWindow) would look right even then.

#include <algorithm>
#include <functional>
#include <ostream>

#include "CaseName.h"
#include "ViewerFixture.h"

using namespace fixture;

namespace {

uint32_t bmpColour(const uint8_t* bmp, int x, int y)
{
    const auto width = static_cast<int32_t>(get32(bmp + 18));
    const auto height = static_cast<int32_t>(get32(bmp + 22));
    const size_t stride = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
    const uint8_t* bgr = bmp + get32(bmp + 10) + static_cast<size_t>(height - 1 - y) * stride + 3 * x;
    return static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
}

// The colours (0xRRGGBB) the screen shows in area (screen coordinates),
// row by row from the top.
driver::Pixels screenPixels(const RECT& area)
{
    driver::Pixels pixels;
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    if (pixels.width <= 0 || pixels.height <= 0)
        return pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    ReleaseDC(nullptr, screen);
    DeleteDC(memory);
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    pixels.rgb.assign(words, words + static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    DeleteObject(bitmap);
    for (uint32_t& word : pixels.rgb)
        word &= 0xFFFFFF;
    return pixels;
}

RECT screenRect(HWND window, RECT rect)
{
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A picture of 24-bit colours, none of them the background's: 15-bit
// words that differ along both axes.
Bytes patternTim(int16_t width, int16_t height)
{
    std::vector<uint16_t> words;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words.push_back(static_cast<uint16_t>(((x * 7 + 3) & 31) | ((y * 5 + 9) & 31) << 5 | ((x + y) & 15) << 10));
    return tim16(width, height, words);
}

struct LayoutCase {
    const char* name;
    std::function<void(TForm1* form, HWND window)> change;
};

void choose(TForm1* form, TMenuItem* item)
{
    EXPECT_TRUE(driver::ChooseMenuCommand(Win32Window(form), Win32Command(item))) << item->Name;
}

void resize(HWND window, int dx, int dy)
{
    RECT frame;
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + dx, frame.bottom - frame.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const LayoutCase kLayoutCases[] = {
    {"ToolbarHidden", [](TForm1* form, HWND) { choose(form, form->N10); }},
    {"ToolbarHiddenAndShown",
     [](TForm1* form, HWND) {
         choose(form, form->N10);
         choose(form, form->N9);
     }},
    {"ToolbarHiddenAndShownWithoutPaintingBetween",
     [](TForm1* form, HWND) {
         form->N10->OnClick(form->N10);
         form->N9->OnClick(form->N9);
     }},
    {"ToolbarShownTwice",
     [](TForm1* form, HWND) {
         choose(form, form->N9);
         choose(form, form->N9);
     }},
    {"WindowShrunkAndGrown",
     [](TForm1*, HWND window) {
         resize(window, -40, -30);
         driver::PumpMessages();
         resize(window, 40, 30);
     }},
    {"ToolbarShownInASmallerWindow",
     [](TForm1* form, HWND window) {
         choose(form, form->N10);
         resize(window, -20, -20);
         choose(form, form->N9);
     }},
};

class ScreenLayout : public ViewerTest, public testing::WithParamInterface<LayoutCase> {};

} // namespace

// Every pixel of the scroll box's client area on screen is the picture's
// where the picture lies and the background elsewhere.
TEST_P(ScreenLayout, ScreenShowsThePictureAfterTheChange)
{
    start({writeTim("pattern.tim", patternTim(96, 80))});
    ASSERT_EQ(pictureWidth(), 96);
    HWND window = Win32Window(form);
    SetForegroundWindow(window);
    driver::PumpMessages();
    GetParam().change(form, window);
    driver::PumpMessages();
    // The screen as the display shows it once the windows have painted.
    UpdateWindow(window);
    GdiFlush();
    Sleep(50);
    driver::PumpMessages();

    HWND box = Win32Window(form->ScrollBox1);
    HWND image = Win32Window(form->Image1);
    RECT client;
    GetClientRect(box, &client);
    const RECT area = screenRect(box, client);
    RECT picture;
    GetClientRect(image, &picture);
    const RECT placed = screenRect(image, picture);
    ASSERT_GT(area.bottom - area.top, 0);
    const driver::Pixels shown = screenPixels(area);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t background = GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);

    int wrong = 0;
    int firstWrongRow = -1;
    int lastWrongRow = -1;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const int px = area.left + x - placed.left;
            const int py = area.top + y - placed.top;
            const bool inPicture = px >= 0 && py >= 0 && px < pictureWidth() && py < pictureHeight();
            const uint32_t expected = inPicture ? bmpColour(form->BmpData, px, py) : background;
            if (shown.at(x, y) == expected)
                continue;
            if (++wrong <= 3)
                ADD_FAILURE() << "screen pixel " << x << ", " << y << " of the scroll box: " << std::hex
                              << shown.at(x, y) << " instead of " << expected;
            if (firstWrongRow < 0)
                firstWrongRow = y;
            lastWrongRow = y;
        }
    EXPECT_EQ(wrong, 0) << "wrong rows " << firstWrongRow << " to " << lastWrongRow << " of " << shown.height;
}

INSTANTIATE_TEST_SUITE_P(Changes, ScreenLayout, testing::ValuesIn(kLayoutCases), CaseName());
