/*
 * Scrolls one content window inside a framed box by moving it to negative offsets. extent_ holds
 * the content's size and position_ the scroll offset, each indexed by SB_HORZ and SB_VERT.
 * updateBars sets the ranges and clamps the offsets, scrollTo changes one offset, and placeContent
 * moves the content to match. SetContent and WM_SIZE run updateBars then placeContent, while
 * scroll and wheel messages go through scrollTo.
 */
#include "ScrollBoxWindow.h"

#include <algorithm>

#include "WindowClass.h"

namespace {

constexpr int kLineStep = 16;

int clientExtent(HWND window, int bar)
{
    // The client rectangle starts at 0, 0, so right and bottom are its width and height.
    RECT client;
    GetClientRect(window, &client);
    return bar == SB_HORZ ? client.right : client.bottom;
}

} // namespace

ScrollBoxWindow::ScrollBoxWindow(HWND parent)
{
    const wchar_t* name = RegisterWindowClass(L"TScrollBox", ObjectWindowProc<ScrollBoxWindow>, GetSysColorBrush(COLOR_BTNFACE));
    // WS_CLIPCHILDREN keeps the box's background from painting over the content.
    CreateWindowExW(WS_EX_CLIENTEDGE, name, L"",
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0,
                    parent, nullptr, ProgramInstance(), this);
}

ScrollBoxWindow::~ScrollBoxWindow()
{
    DetachWindowObject(window_);
}

void ScrollBoxWindow::SetContent(HWND content, int width, int height)
{
    // Each move shows a picture; most are the size of the one before.
    if (content == content_ && width == extent_[SB_HORZ] && height == extent_[SB_VERT])
        return;
    content_ = content;
    extent_[SB_HORZ] = width;
    extent_[SB_VERT] = height;
    updateBars();
    placeContent();
}

LRESULT ScrollBoxWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        window_ = window;
        break;
    case WM_SIZE:
        return onSize();
    case WM_HSCROLL:
        return onScroll(SB_HORZ, LOWORD(wParam));
    case WM_VSCROLL:
        return onScroll(SB_VERT, LOWORD(wParam));
    case WM_MOUSEWHEEL:
        return onMouseWheel(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_MOUSEHWHEEL:
        // A positive horizontal delta means a tilt to the right, so it is negated to raise the
        // position under the same formula.
        return onMouseWheel(SB_HORZ, static_cast<short>(-GET_WHEEL_DELTA_WPARAM(wParam)));
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ScrollBoxWindow::onSize()
{
    updateBars();
    placeContent();
    return 0;
}

LRESULT ScrollBoxWindow::onScroll(int bar, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (request) {
    case SB_LINEUP:
        position -= kLineStep;
        break;
    case SB_LINEDOWN:
        position += kLineStep;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        // Example: an extent of 1000 and a client of 400 give nMax 999, which scrollTo clamps to
        // 600, the last offset that shows the content's end.
        position = info.nMax;
        break;
    default:
        return 0;
    }
    scrollTo(bar, position);
    return 0;
}

LRESULT ScrollBoxWindow::onMouseWheel(int bar, short delta)
{
    // One notch (WHEEL_DELTA) scrolls three lines, as the system's default.
    scrollTo(bar, position_[bar] - delta * 3 * kLineStep / WHEEL_DELTA);
    return 0;
}

// The ranges follow the content and the visible area; a bar whose content
// fits disappears.
void ScrollBoxWindow::updateBars()
{
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMin = 0;
        // The range is inclusive, so an extent of 1000 spans 0 to 999; with a page of 1000 or more
        // the system hides the bar.
        info.nMax = extent_[bar] > 0 ? extent_[bar] - 1 : 0;
        info.nPage = static_cast<UINT>(std::max(0, clientExtent(window_, bar)));
        SetScrollInfo(window_, bar, &info, TRUE);
    }
    // A second pass, after both bars are set, since showing or hiding a bar changes the client
    // area it reads; smaller content or a larger box pulls the offset back.
    for (int bar : {SB_HORZ, SB_VERT})
        position_[bar] = std::clamp(position_[bar], 0, std::max(0, extent_[bar] - clientExtent(window_, bar)));
}

void ScrollBoxWindow::scrollTo(int bar, int position)
{
    position = std::clamp(position, 0, std::max(0, extent_[bar] - clientExtent(window_, bar)));
    if (position == position_[bar])
        return;
    position_[bar] = position;
    SetScrollPos(window_, bar, position, TRUE);
    placeContent();
}

void ScrollBoxWindow::placeContent()
{
    if (content_ == nullptr)
        return;
    SetScrollPos(window_, SB_HORZ, position_[SB_HORZ], TRUE);
    SetScrollPos(window_, SB_VERT, position_[SB_VERT], TRUE);
    // Example: offsets 50 and 30 put the content at -50, -30, so its point 50, 30 shows at the
    // box's top-left corner.
    SetWindowPos(content_, nullptr, -position_[SB_HORZ], -position_[SB_VERT], extent_[SB_HORZ], extent_[SB_VERT],
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
