#ifndef KUVRO_SUPPORT_PATHHELPERS_H
#define KUVRO_SUPPORT_PATHHELPERS_H

#include <cstdint>

// Paths are byte strings. Which bytes separate their components depends on
// the system: '/' everywhere, and also '\\' and ':' on Windows.
bool IsPathSeparator(char c);

// Both helpers write into a destination that must hold the whole path and
// its terminator.

// Copies the part of path after its last separator into dest and returns
// the length of the whole path.
int32_t ExtractBaseName(char* dest, const char* path);

// Copies path into dest and cuts the copy at the last dot of its last
// component. A dot at position 0 is never cut (".tim" stays ".tim").
void StripExtension(char* dest, const char* path);

#endif
