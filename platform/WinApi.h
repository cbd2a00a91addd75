#ifndef KUVRO_PLATFORM_WINAPI_H
#define KUVRO_PLATFORM_WINAPI_H

// The message box: a modal question or notice over its owner window.

#include "Classes.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text (bytes in the system encoding, '\n' breaks lines) under caption
// and waits for an answer. MB_YESNO offers Yes, the default, and No; MB_OK a
// single OK. Returns IDYES, IDNO or IDOK.
int MessageBoxA(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType);

#endif
