#ifndef KUVRO_PLATFORM_WIN32_LAYOUTFONTS_H
#define KUVRO_PLATFORM_WIN32_LAYOUTFONTS_H

// The fonts a layout names, made at the resolution the window shows at.
// Sizes in the layouts are pixels at 96 dots per inch.

#include "Win32.h"

#include "FormLayout.h"
#include "Handles.h"

// font, or base where font names none, in the Japanese character set
// (SHIFTJIS_CHARSET), scaled from 96 to dpi.
FontHandle CreateLayoutFont(const TFontDef& font, const TFontDef& base, UINT dpi);

// value, in pixels at 96 dots per inch, at dpi.
int Scaled(int value, UINT dpi);

// Makes a control as wide as its text in its font; its height stays.
// measure: a device context to measure in.
void FitTextWidth(HWND control, HDC measure);

// The resolution window shows at: its monitor's where the system tells,
// otherwise the screen's.
UINT WindowDpi(HWND window);

#endif
