#ifndef KUVRO_PLATFORM_WIN32_IMAGEWINDOW_H
#define KUVRO_PLATFORM_WIN32_IMAGEWINDOW_H

// The window of an image control: paints its picture (or its icon at the
// system's icon size) at the top-left corner, on WM_PAINT and when asked to
// print itself into another device context.

#include "Win32.h"

class DibBitmap;

class ImageWindow {
public:
    // The window belongs to parent, which destroys it.
    ImageWindow(HWND parent, const RECT& place);
    ~ImageWindow();
    ImageWindow(const ImageWindow&) = delete;
    ImageWindow& operator=(const ImageWindow&) = delete;

    HWND Handle() const { return window_; }
    // Neither is owned; both stay valid while they are shown.
    void Show(const DibBitmap* picture, HICON icon);
    // The window procedure of the class "TImage".
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT onPaint();
    LRESULT onPrintClient(HDC dc);
    void paint(HDC dc, const RECT& area);

    HWND window_ = nullptr;
    const DibBitmap* picture_ = nullptr;
    HICON icon_ = nullptr;
};

#endif
