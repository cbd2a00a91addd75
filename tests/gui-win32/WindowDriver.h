#ifndef KUVRO_TESTS_GUI_WIN32_WINDOWDRIVER_H
#define KUVRO_TESTS_GUI_WIN32_WINDOWDRIVER_H

// Acts on the real windows as the system does for a user: menu commands,
// mouse clicks on toolbar buttons, files dropped from the shell; and reads
// back what the windows show: their text and their pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "ShellApi.h"  // the platform's names before the system's headers
#include "Win32.h"

namespace driver {

std::wstring Wide(const std::string& text);
std::string Narrow(const std::wstring& text);

// The window's text (caption, control text), read with GetWindowTextW.
std::string TextOf(HWND window);

// Chooses the item with command from window's menu bar, as the system does
// (WM_COMMAND); false, with nothing sent, when the menu bar holds no such
// item or the item is grayed.
bool ChooseMenuCommand(HWND window, UINT command);
// The captions of a menu's items, in order, with their access-key '&'s.
std::vector<std::string> MenuCaptions(HMENU menu);

// Presses and releases the left mouse button over the toolbar's button
// with that command; a disabled button takes no click.
void ClickToolButton(HWND toolbar, UINT command);
// The tooltip text the toolbar asks its parent for.
std::string ToolTipOf(HWND toolbar, UINT command);

// Clicks a push button, as the mouse does (BM_CLICK).
void ClickButton(HWND button);

// Sends WM_DROPFILES; returns the window procedure's result.
LRESULT SendDrop(HWND window, HDROP drop);

// The colours of a window's client area as it paints itself
// (PrintWindow), row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};
Pixels CaptureClient(HWND window);

// Whether the program runs on Wine rather than Windows.
bool RunsOnWine();

// Handles the messages waiting for this thread.
void PumpMessages();

} // namespace driver

#endif
