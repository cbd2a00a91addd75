#ifndef KUVRO_SUPPORT_WINERROR_H
#define KUVRO_SUPPORT_WINERROR_H

// Windows only: the system's error codes as the program reports reasons,
// errno-level, so that callers compare them with std::errc on every system.

#include <system_error>

#include <windows.h>

// The errno-level cause of a Win32 error code (GetLastError): ENOENT for a
// missing file or folder, EACCES for denied access, EBUSY for a file held
// by another program, ENOSPC for a full disk, and so on; EIO for the rest.
int ErrnoFromWin32(DWORD error);

// That cause as a reason: it compares equal to the matching std::errc, and
// its message() reads as the same reason does on Linux ("No such file or
// directory"), not in the wording of the C runtime that happens to be
// linked.
std::error_code ReasonFromWin32(DWORD error);
std::error_code ReasonFromErrno(int error);

#endif
