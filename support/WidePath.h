#ifndef KUVRO_SUPPORT_WIDEPATH_H
#define KUVRO_SUPPORT_WIDEPATH_H

// Windows only: a UTF-8 path as the W functions of the API take it.

#include <string>

// The UTF-16 form of path. A path whose full form is too long for the
// calls without it (MAX_PATH - 12 UTF-16 units or more, the folders' limit)
// is made absolute and given the "\\?\" prefix, so long names work without
// the system's long-path setting. False, with wide emptied, for a null or
// empty path or one that is not UTF-8.
bool ToWidePath(const char* path, std::wstring& wide);

// As ToWidePath, but always absolute and with the "\\?\" prefix (a device
// path such as "\\.\NUL" keeps its own), so that names made beside it
// are not bound by MAX_PATH either.
bool ToAbsoluteWidePath(const char* path, std::wstring& wide);

#endif
