#ifndef KUVRO_PLATFORM_SHELLAPI_H
#define KUVRO_PLATFORM_SHELLAPI_H

// Files dropped from the desktop's file manager. A drop reaches the form as
// WM_DROPFILES with a drop handle in WParam; the handle holds the dropped
// paths in the file system's byte encoding until DragFinish releases it.

#include <string>
#include <vector>

#include "Classes.h"

constexpr UINT WM_DROPFILES = 0x0233;

struct HDROP__; // NOLINT(bugprone-reserved-identifier): the Windows API's own name
using HDROP = HDROP__*;

// Lets the window take drops (fAccept true) or refuse them.
void DragAcceptFiles(HWND hWnd, BOOL fAccept);

// iFile 0xFFFFFFFF: the number of names. Otherwise copies name iFile into
// lpszFile, cut to cch - 1 bytes and terminated, and returns the bytes
// copied; with no buffer, returns the name's full length.
UINT DragQueryFileA(HDROP hDrop, UINT iFile, char* lpszFile, UINT cch);

// Releases the handle. A handle already released is ignored.
void DragFinish(HDROP hDrop);

// Whether the window takes drops.
bool AcceptsDroppedFiles(HWND hWnd);

// A new handle holding the names, as the drop handling of a form makes it.
HDROP CreateDropHandle(const std::vector<std::string>& names);

// Handles made and released so far in this process: a seam for the tests,
// which check that every drop handle the program makes is released.
struct TDropHandleCounts {
    int Created;
    int Released;
};
TDropHandleCounts DropHandleCounts();

#endif
