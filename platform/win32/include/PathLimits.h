#ifndef KUVRO_PLATFORM_PATHLIMITS_H
#define KUVRO_PLATFORM_PATHLIMITS_H

// The longest path name the viewer's name buffers hold, in bytes with its
// terminator: 255 bytes and the terminator, as the program has always had
// on Windows, where the system's file dialogs and drops give names of up to
// MAX_PATH characters. Longer names are cut between characters.

#include <cstddef>

constexpr size_t kMaxPathBytes = 256;

#endif
