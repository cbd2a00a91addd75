#include "MessageLoop.h"

#include <vector>

namespace {

bool mainLoopRunning = false;

// Keyboard navigation (tab, arrow keys, access letters, Enter and Space on
// buttons) for a window of controls without a menu, as in a dialog box.
bool isDialogMessage(MSG& message)
{
    HWND active = GetActiveWindow();
    if (active == nullptr || (GetWindowLongPtrW(active, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) == 0)
        return false;
    return IsDialogMessageW(active, &message) != FALSE;
}

void dispatch(MSG& message)
{
    if (isDialogMessage(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

BOOL CALLBACK collectEnabled(HWND window, LPARAM list)
{
    auto* windows = reinterpret_cast<std::vector<HWND>*>(list);
    if (window != windows->front() && IsWindowVisible(window) && IsWindowEnabled(window))
        windows->push_back(window);
    return TRUE;
}

} // namespace

namespace win32 {

void RunMessageLoop()
{
    mainLoopRunning = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    mainLoopRunning = false;
}

void EndMessageLoop()
{
    if (mainLoopRunning)
        PostQuitMessage(0);
}

void RunModalLoop(HWND window, const std::function<bool()>& done)
{
    // The first entry is the modal window itself, which stays enabled.
    std::vector<HWND> disabled{window};
    EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&disabled));
    for (size_t i = 1; i < disabled.size(); ++i)
        EnableWindow(disabled[i], FALSE);

    MSG message;
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0)
            break;
        dispatch(message);
    }
    // Enabled again before the modal window hides, so that the system gives
    // the activation back to them and not to another program.
    for (size_t i = 1; i < disabled.size(); ++i)
        EnableWindow(disabled[i], TRUE);
}

} // namespace win32
