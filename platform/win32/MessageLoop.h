#ifndef KUVRO_PLATFORM_WIN32_MESSAGELOOP_H
#define KUVRO_PLATFORM_WIN32_MESSAGELOOP_H

// The program's message loops: the main one, and the nested one a form
// shown modally runs while the application's other windows are disabled.

#include <functional>

#include "Win32.h"

namespace win32 {

// Takes and dispatches messages until the loop is ended.
void RunMessageLoop();
// Ends the main loop, if one runs; without one there is nothing to end.
void EndMessageLoop();

// Disables the application's other visible windows, runs a nested loop
// until done() holds, then enables them again. A quit message ends the
// nested loop and is passed on to the loop outside.
void RunModalLoop(HWND window, const std::function<bool()>& done);

} // namespace win32

#endif
