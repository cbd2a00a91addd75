#ifndef KUVRO_PLATFORM_WIN32_WIN32_H
#define KUVRO_PLATFORM_WIN32_WIN32_H

// The system's headers as the backend includes them: after the platform's
// own names, whose TRUE and FALSE the system headers then leave alone. The
// functions the window code calls by their A names (ShellApi.h, WinApi.h)
// are ours; the files defining them never include this.

#include "Classes.h"

#include <windows.h>
#include <commctrl.h>

#endif
