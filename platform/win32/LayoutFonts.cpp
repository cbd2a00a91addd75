/*
 * Turns layout sizes given at 96 dpi into a window's resolution. WindowDpi finds the dpi, Scaled
 * converts a size with rounding, CreateLayoutFont makes a font at that size, and FitTextWidth
 * sizes a control to its text in its font.
 */
#include "LayoutFonts.h"

#include <cwchar>
#include <string>

#include "WideText.h"

FontHandle CreateLayoutFont(const TFontDef& font, const TFontDef& base, UINT dpi)
{
    const TFontDef& chosen = font.Name != nullptr ? font : base;
    LOGFONTW log{};
    // MulDiv rounds to the nearest integer: a height of 13 at 120 dpi is 16.25, giving 16; the
    // sign is kept, so a negative height still means the character height.
    log.lfHeight = Scaled(chosen.Height, dpi);
    log.lfWeight = chosen.Bold ? FW_BOLD : FW_NORMAL;
    log.lfItalic = chosen.Italic ? TRUE : FALSE;
    log.lfCharSet = SHIFTJIS_CHARSET;
    log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    log.lfQuality = DEFAULT_QUALITY;
    log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = Wide(chosen.Name != nullptr ? chosen.Name : "");
    // At most LF_FACESIZE - 1 characters are copied and log was zeroed, so the face name always
    // ends in a zero.
    wcsncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return FontHandle(CreateFontIndirectW(&log));
}

int Scaled(int value, UINT dpi)
{
    return MulDiv(value, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
}

void FitTextWidth(HWND control, HDC measure)
{
    const std::wstring text = WideWindowText(control);
    RECT bounds{0, 0, 0, 0};
    {
        // The control's own font is selected only for the measuring; the scope puts the previous
        // one back before the window is resized.
        const SelectScope font(measure, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
        DrawTextW(measure, text.c_str(), static_cast<int>(text.size()), &bounds,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    RECT place;
    GetWindowRect(control, &place);
    if (bounds.right != place.right - place.left)
        SetWindowPos(control, nullptr, 0, 0, bounds.right, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT WindowDpi(HWND window)
{
    // GetDpiForWindow came with Windows 10 1607; earlier systems have one
    // resolution for the whole screen.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr && window != nullptr)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    // A DC for no window is the screen's.
    const ClientDC screen(nullptr);
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}
