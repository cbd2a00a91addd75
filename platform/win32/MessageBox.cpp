/*
 * Shows a message box with UTF-8 text and caption, a null one taken as empty, and returns
 * MessageBoxW's answer.
 */
#include "Win32.h"

#include "SystemCalls.h"
#include "WideText.h"

namespace win32 {

int ShowMessageBox(HWND owner, const char* text, const char* caption, unsigned style)
{
    return MessageBoxW(owner, Wide(text ? text : "").c_str(), Wide(caption ? caption : "").c_str(), style);
}

} // namespace win32
