/*
 * A drop handle is a heap object holding the dropped names and registered in a set of live
 * handles. Queries on a handle missing from the set return 0, and DragFinish frees each handle
 * only once. The accept flag is kept as a widget property beside Qt's own drop setting, and the
 * created and released counters are read through DropHandleCounts.
 */
#include "ShellApi.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "WindowHandle.h"

struct HDROP__ {
    std::vector<std::string> Names;
};

namespace {

std::set<HDROP>& liveHandles()
{
    static std::set<HDROP> handles;
    return handles;
}

TDropHandleCounts counts{0, 0};

const char* acceptProperty = "kuvroAcceptsDroppedFiles";

} // namespace

void DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    QWidget* window = WidgetOf(hWnd);
    window->setAcceptDrops(fAccept != FALSE);
    window->setProperty(acceptProperty, fAccept != FALSE);
}

bool AcceptsDroppedFiles(HWND hWnd)
{
    return WidgetOf(hWnd)->property(acceptProperty).toBool();
}

UINT DragQueryFileA(HDROP hDrop, UINT iFile, char* lpszFile, UINT cch)
{
    if (liveHandles().count(hDrop) == 0)
        return 0;
    // 0xFFFFFFFF asks for the number of names.
    if (iFile == 0xFFFFFFFFu)
        return static_cast<UINT>(hDrop->Names.size());
    if (iFile >= hDrop->Names.size())
        return 0;
    const std::string& name = hDrop->Names[iFile];
    // A null buffer returns the name's length without its terminator.
    if (lpszFile == nullptr)
        return static_cast<UINT>(name.size());
    if (cch == 0)
        return 0;
    // Longer names are cut to cch - 1 bytes, e.g. a 10-byte name with cch 4 copies 3 bytes plus
    // the terminator and returns 3.
    const size_t n = std::min<size_t>(name.size(), cch - 1);
    std::memcpy(lpszFile, name.data(), n);
    lpszFile[n] = '\0';
    return static_cast<UINT>(n);
}

void DragFinish(HDROP hDrop)
{
    // A handle not in the live set, already finished or never made, is left alone, so a second
    // DragFinish does nothing.
    if (liveHandles().erase(hDrop) == 0)
        return;
    delete hDrop;
    ++counts.Released;
}

HDROP CreateDropHandle(const std::vector<std::string>& names)
{
    HDROP handle = new HDROP__{names};
    liveHandles().insert(handle);
    ++counts.Created;
    return handle;
}

TDropHandleCounts DropHandleCounts()
{
    return counts;
}
