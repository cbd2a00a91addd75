#ifndef KUVRO_PLATFORM_WIN32_WIN32ACCESS_H
#define KUVRO_PLATFORM_WIN32_WIN32ACCESS_H

// The windows and command numbers behind the components, for code that
// drives the real windows (the GUI tests and benchmarks).

#include "Controls.h"
#include "Form.h"
#include "Graphics.h"
#include "Menus.h"
#include "ToolBar.h"
#include "Win32Controls.h"
#include "Win32Form.h"
#include "Win32Graphics.h"

inline HWND Win32Window(const TForm* form)
{
    return form->Native().Handle();
}

inline HWND Win32Window(const TLabel* label)
{
    return static_cast<Win32Label&>(label->Native()).Handle();
}

inline HWND Win32Window(const TBitBtn* button)
{
    return static_cast<Win32Button&>(button->Native()).Handle();
}

inline HWND Win32Window(const TImage* image)
{
    return static_cast<Win32Image&>(image->Native()).Handle();
}

inline HWND Win32Window(const TToolBar* bar)
{
    return static_cast<Win32ToolBar&>(bar->Native()).Handle();
}

inline HWND Win32Window(const TScrollBox* box)
{
    return static_cast<Win32ScrollBox&>(box->Native()).Handle();
}

// The number the item sends in WM_COMMAND when chosen.
inline UINT Win32Command(const TMenuItem* item)
{
    return static_cast<Win32MenuItem&>(item->Native()).Command();
}

// The number the button sends in WM_COMMAND when clicked.
inline UINT Win32Command(const TToolButton* button)
{
    return static_cast<Win32ToolButton&>(button->Native()).Command();
}

#endif
