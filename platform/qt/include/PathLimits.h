#ifndef KUVRO_PLATFORM_PATHLIMITS_H
#define KUVRO_PLATFORM_PATHLIMITS_H

// The longest path name the system's file calls take, in bytes with its
// terminator. The Qt backend runs where that is PATH_MAX (4096 on Linux).

#include <climits>
#include <cstddef>

constexpr size_t kMaxPathBytes = PATH_MAX;

#endif
