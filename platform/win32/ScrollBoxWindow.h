#ifndef KUVRO_PLATFORM_WIN32_SCROLLBOXWINDOW_H
#define KUVRO_PLATFORM_WIN32_SCROLLBOXWINDOW_H

// The window of a scroll box: holds one content window at its top-left
// corner and scrolls it with the scroll bars and the mouse wheel when it is
// larger than the visible area.

#include "Win32.h"

class ScrollBoxWindow {
public:
    // The window belongs to parent, which destroys it.
    explicit ScrollBoxWindow(HWND parent);
    ~ScrollBoxWindow();
    ScrollBoxWindow(const ScrollBoxWindow&) = delete;
    ScrollBoxWindow& operator=(const ScrollBoxWindow&) = delete;

    HWND Handle() const { return window_; }
    // The content window and its new size; the position scrolled to stays
    // where it can.
    void SetContent(HWND content, int width, int height);
    // The window procedure of the class "TScrollBox".
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT onSize();
    LRESULT onScroll(int bar, WORD request);
    LRESULT onMouseWheel(int bar, short delta);

    void updateBars();
    void scrollTo(int bar, int position);
    void placeContent();

    HWND window_ = nullptr;
    HWND content_ = nullptr;
    int extent_[2] = {0, 0};    // content width and height
    int position_[2] = {0, 0};  // scrolled by, across and down
};

#endif
