#ifndef KUVRO_PLATFORM_PATHLIMITS_H
#define KUVRO_PLATFORM_PATHLIMITS_H

// The longest path name the viewer's name buffers hold, in bytes with its
// terminator. Windows counts a name's length in UTF-16 units: up to 32,767
// for a program that declares itself long-path aware, as this one does in
// its manifest. The viewer keeps names in UTF-8, where one UTF-16 unit takes
// at most three bytes (a surrogate pair, two units, takes four), so every
// name the system gives fits whole.

#include <cstddef>

constexpr size_t kMaxPathUnits = 32767;
constexpr size_t kMaxPathBytes = kMaxPathUnits * 3 + 1;

#endif
