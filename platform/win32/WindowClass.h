#ifndef KUVRO_PLATFORM_WIN32_WINDOWCLASS_H
#define KUVRO_PLATFORM_WIN32_WINDOWCLASS_H

// The pieces every window class of ours shares: registering the class once
// and finding the object behind a window in its window procedure.

#include "Win32.h"

// Registers the class on first use; the name stays registered until the
// program ends. Returns the class name for CreateWindowExW.
const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr,
                                   HICON icon = nullptr, HICON smallIcon = nullptr);

// The object that created window, given as the creation parameter of
// CreateWindowExW; nullptr for the few messages that come before
// WM_NCCREATE.
template <class T>
T* WindowObject(HWND window, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The window procedure of a class whose windows each belong to an object of
// T, given as the creation parameter: it hands every message to the
// object's HandleMessage, the class's own switch. Messages before the
// object is known, or after it has let go of its window, get the default
// handling.
template <class T>
LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    T* self = WindowObject<T>(window, message, lParam);
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(window, message, wParam, lParam);
}

// Parts the window from its object, which is going away: later messages
// get the default handling. The window itself lives on with its parent.
void DetachWindowObject(HWND& window);

// The module the program runs from: its resources and window classes.
HINSTANCE ProgramInstance();

#endif
