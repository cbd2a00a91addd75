/*
 * Wraps the shell's drag and drop of files: a window opts in, and a drop's names are read one by
 * one as UTF-8 before the drop is finished. MakeDrop builds a drop of given names in movable
 * global memory.
 */
#include "Win32.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "Handles.h"
#include "SystemCalls.h"
#include "WideText.h"

namespace win32 {

void AcceptDroppedFiles(HWND window, bool accept)
{
    DragAcceptFiles(window, accept ? TRUE : FALSE);
}

bool AcceptsDroppedFiles(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

unsigned DroppedFileCount(HDROP drop)
{
    return DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
}

std::string DroppedFile(HDROP drop, unsigned index)
{
    // Called with no buffer, DragQueryFileW gives the name's length without its terminator, so the
    // buffer gets one more; the string is then cut to the characters copied.
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    if (length == 0)
        return {};
    std::wstring name(length + 1, L'\0');
    name.resize(DragQueryFileW(drop, index, name.data(), length + 1));
    return Narrow(name);
}

void FinishDrop(HDROP drop)
{
    DragFinish(drop);
}

HDROP MakeDrop(const std::vector<std::string>& names)
{
    // Names separated by zeros, with one more zero ending the list, after the DROPFILES header.
    std::wstring list;
    for (const std::string& name : names) {
        list += Wide(name);
        list += L'\0';
    }
    list += L'\0';
    const size_t listBytes = list.size() * sizeof(wchar_t);
    // GHND zero-fills the block, so the fields not set below stay zero; pFiles places the list
    // right after the header.
    GlobalMemory memory(GlobalAlloc(GHND, sizeof(DROPFILES) + listBytes));
    if (!memory)
        return nullptr;
    {
        GlobalLockScope<BYTE> data(memory.get());
        if (data.get() == nullptr)
            return nullptr;
        auto* header = reinterpret_cast<DROPFILES*>(data.get());
        header->pFiles = sizeof(DROPFILES);
        header->fWide = TRUE;
        std::memcpy(data.get() + sizeof(DROPFILES), list.data(), listBytes);
    }
    return static_cast<HDROP>(memory.release());
}

} // namespace win32
