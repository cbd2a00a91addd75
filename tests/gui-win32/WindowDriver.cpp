/*
 * Wraps the Win32 calls the GUI tests act and read through. Each action sends its message
 * synchronously, then PumpMessages handles whatever the window posted in reply, so the caller sees
 * the settled result. Text crosses between UTF-16 and UTF-8 through Wide and Narrow, and every
 * reader here returns UTF-8. CaptureClient renders a window into a top-down 32-bit DIB section and
 * strips the top byte of each pixel.
 */
#include "WindowDriver.h"

#include "Handles.h"

namespace driver {

std::wstring Wide(const std::string& text)
{
    // Works in two passes: the first call, with no buffer, returns the length and the second fills
    // the string. Because the size is given explicitly, no terminating null is counted or written,
    // and an empty input yields an empty result.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    // Uses the same two passes as Wide, measuring first and then converting into the sized string.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

std::string TextOf(HWND window)
{
    // One extra slot holds the null that GetWindowTextW writes. The resize then keeps only the
    // characters actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

bool ChooseMenuCommand(HWND window, UINT command)
{
    const UINT state = GetMenuState(GetMenu(window), command, MF_BYCOMMAND);
    // A state of -1 means no item has that command. A grayed or disabled item could not be chosen
    // by a user either, so nothing is sent.
    if (state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) != 0)
        return false;
    // A high word of 0 marks the command as coming from a menu rather than an accelerator.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    PumpMessages();
    return true;
}

std::vector<std::string> MenuCaptions(HMENU menu)
{
    std::vector<std::string> captions;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t caption[256] = {};
        // Items are read by position, so captions come in menu order; captions longer than 255
        // characters are cut.
        GetMenuStringW(menu, static_cast<UINT>(i), caption, 256, MF_BYPOSITION);
        captions.push_back(Narrow(caption));
    }
    return captions;
}

void ClickToolButton(HWND toolbar, UINT command)
{
    const LRESULT index = SendMessageW(toolbar, TB_COMMANDTOINDEX, command, 0);
    RECT button{};
    SendMessageW(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    // Client coordinates of the button's centre: with left 0 and right 23, x is 11.
    const LPARAM centre = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    // The pointer moves over the button first, so the toolbar tracks it as the button under the
    // pointer before the press and release.
    SendMessageW(toolbar, WM_MOUSEMOVE, 0, centre);
    SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageW(toolbar, WM_LBUTTONUP, 0, centre);
    PumpMessages();
}

std::string ToolTipOf(HWND toolbar, UINT command)
{
    NMTTDISPINFOW request{};
    // Builds a TTN_GETDISPINFOW request as the tooltip control would send it, addressed to the
    // toolbar's parent, which answers by filling the struct in place.
    request.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageW(toolbar, TB_GETTOOLTIPS, 0, 0));
    request.hdr.idFrom = command;
    request.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(GetParent(toolbar), WM_NOTIFY, command, reinterpret_cast<LPARAM>(&request));
    // The answer comes either as a string pointer or in szText. A resource ID in lpszText is not
    // read, and szText is used instead.
    if (request.lpszText != nullptr && !IS_INTRESOURCE(request.lpszText))
        return Narrow(request.lpszText);
    return Narrow(request.szText);
}

void ClickButton(HWND button)
{
    SendMessageW(button, BM_CLICK, 0, 0);
    PumpMessages();
}

LRESULT SendDrop(HWND window, HDROP drop)
{
    const LRESULT result = SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    PumpMessages();
    return result;
}

Pixels CaptureClient(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    Pixels pixels;
    // The client rectangle starts at 0,0, so right and bottom are the width and height. An empty
    // client area returns with no pixels.
    pixels.width = client.right;
    pixels.height = client.bottom;
    if (pixels.width <= 0 || pixels.height <= 0)
        return pixels;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits per pixel, each pixel is a little-endian word laid out as 0x00RRGGBB, which the
    // mask below reduces to its colour bytes.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    MemoryDC dc(CreateCompatibleDC(nullptr));
    {
        const SelectScope selected(dc.get(), bitmap.get());
        PrintWindow(window, dc.get(), PW_CLIENTONLY);
    }
    // GDI may batch its drawing; flushing ensures the section's bits are written before they are
    // read.
    GdiFlush();
    const auto* words = static_cast<const uint32_t*>(bits);
    pixels.rgb.assign(words, words + static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    for (uint32_t& word : pixels.rgb)
        word &= 0xFFFFFF;
    return pixels;
}

bool RunsOnWine()
{
    // Wine's ntdll exports wine_get_version; the Windows ntdll does not.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

void PumpMessages()
{
    MSG message;
    // Handles only what is already queued and returns once the queue is empty; it never waits for
    // more messages.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace driver
