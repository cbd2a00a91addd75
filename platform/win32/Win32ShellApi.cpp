// The shell's drag-and-drop calls by the names the window code uses, with
// names in UTF-8; the system's W calls do the work.

#include "ShellApi.h"

#include <cstring>

#include "SystemCalls.h"
#include "WideText.h"

namespace {

TDropHandleCounts counts{0, 0};

} // namespace

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    win32::AcceptDroppedFiles(hWnd, fAccept != FALSE);
}

bool AcceptsDroppedFiles(HWND hWnd)
{
    return win32::AcceptsDroppedFiles(hWnd);
}

UINT DragQueryFileA(HDROP hDrop, UINT iFile, char* lpszFile, UINT cch)
{
    if (iFile == 0xFFFFFFFFu)
        return win32::DroppedFileCount(hDrop);
    const std::string name = win32::DroppedFile(hDrop, iFile);
    if (lpszFile == nullptr)
        return static_cast<UINT>(name.size());
    if (cch == 0)
        return 0;
    const size_t length = Utf8CutLength(name, cch - 1);
    std::memcpy(lpszFile, name.data(), length);
    lpszFile[length] = '\0';
    return static_cast<UINT>(length);
}

void DragFinish(HDROP hDrop)
{
    win32::FinishDrop(hDrop);
    ++counts.Released;
}

HDROP CreateDropHandle(const std::vector<std::string>& names)
{
    HDROP drop = win32::MakeDrop(names);
    if (drop != nullptr)
        ++counts.Created;
    return drop;
}

TDropHandleCounts DropHandleCounts()
{
    return counts;
}
