/*
 * Creates the image control's child window and paints the icon, the picture or only the background
 * on WM_PAINT or WM_PRINTCLIENT. window_ is set on WM_NCCREATE, while CreateWindowExW runs, and
 * cleared on WM_NCDESTROY. Show only stores the pointers and invalidates, so the new content
 * appears on the next WM_PAINT.
 */
#include "ImageWindow.h"

#include "DibBitmap.h"
#include "Handles.h"
#include "WindowClass.h"

ImageWindow::ImageWindow(HWND parent, const RECT& place)
{
    const wchar_t* name = RegisterWindowClass(L"TImage", ObjectWindowProc<ImageWindow>);
    CreateWindowExW(0, name, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, parent, nullptr, ProgramInstance(), this);
}

ImageWindow::~ImageWindow()
{
    DetachWindowObject(window_);
}

void ImageWindow::Show(const DibBitmap* picture, HICON icon)
{
    picture_ = picture;
    icon_ = icon;
    // FALSE: no erase is asked for, since paint fills every pixel itself.
    InvalidateRect(window_, nullptr, FALSE);
}

LRESULT ImageWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        window_ = window;
        break;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
        return onPaint();
    case WM_PRINTCLIENT:
        return onPrintClient(reinterpret_cast<HDC>(wParam));
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ImageWindow::onPaint()
{
    PaintScope paint(window_);
    this->paint(paint.dc(), paint.area());
    return 0;
}

// WM_PRINTCLIENT brings no update region, so the whole client area is painted.
LRESULT ImageWindow::onPrintClient(HDC dc)
{
    RECT client;
    GetClientRect(window_, &client);
    paint(dc, client);
    return 0;
}

// The picture first, then the background where the area reaches past it,
// so no pixel is painted twice and nothing flickers. A picture control
// sized to its picture has no background to paint.
void ImageWindow::paint(HDC dc, const RECT& area)
{
    const HBRUSH background = GetSysColorBrush(COLOR_BTNFACE);
    if (icon_ != nullptr) {
        FillRect(dc, &area, background);
        DrawIconEx(dc, 0, 0, icon_, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0, nullptr, DI_NORMAL);
    } else if (picture_ != nullptr && !picture_->Empty()) {
        picture_->Draw(dc, 0, 0);
        // Example: an area of 300 by 200 over a 200 by 150 picture leaves the strip right of x 200
        // and the band below y 150, which the clipped fill covers.
        if (area.right > picture_->Width() || area.bottom > picture_->Height()) {
            // Restoring the saved state undoes the clipping that ExcludeClipRect narrows, so later
            // drawing in dc is not clipped.
            const int saved = SaveDC(dc);
            ExcludeClipRect(dc, 0, 0, picture_->Width(), picture_->Height());
            FillRect(dc, &area, background);
            RestoreDC(dc, saved);
        }
    } else {
        FillRect(dc, &area, background);
    }
}
