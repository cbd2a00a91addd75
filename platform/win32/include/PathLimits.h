#ifndef KUVRO_PLATFORM_PATHLIMITS_H
#define KUVRO_PLATFORM_PATHLIMITS_H

// The longest path name the system's file calls take, in bytes with its
// terminator. Windows' limit is MAX_PATH (260) UTF-16 units with the
// terminator; each unit takes at most three bytes of UTF-8.

#include <cstddef>

constexpr size_t kMaxPathBytes = 3 * 259 + 1;

#endif
