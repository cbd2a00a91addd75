/*
 * Registers each window class once under the program's module, hands out that module's handle, and
 * cuts a window loose from its object.
 */
#include "WindowClass.h"

#include <utility>

const wchar_t* RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, HICON icon,
                                   HICON smallIcon)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A class already registered keeps its first procedure, background and icons; later arguments
    // are ignored.
    if (GetClassInfoExW(ProgramInstance(), name, &existing))
        return name;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ProgramInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}

HINSTANCE ProgramInstance()
{
    return GetModuleHandleW(nullptr);
}

void DetachWindowObject(HWND& window)
{
    // Zeroing the user data makes WindowObject return nullptr, so ObjectWindowProc sends later
    // messages to DefWindowProcW.
    if (window != nullptr)
        SetWindowLongPtrW(std::exchange(window, nullptr), GWLP_USERDATA, 0);
}
