// The message box by the name the window code uses, with UTF-8 text.

#include "WinApi.h"

#include "SystemCalls.h"

int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType)
{
    return win32::ShowMessageBox(hWnd, lpText, lpCaption, uType);
}
