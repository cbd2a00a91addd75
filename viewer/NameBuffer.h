#ifndef KUVRO_VIEWER_NAMEBUFFER_H
#define KUVRO_VIEWER_NAMEBUFFER_H

// The viewer holds one path in a buffer as long as the system's longest
// path name, terminator included; a longer name is cut to fit.

#include <cstddef>
#include <cstdint>

#include "PathLimits.h"

constexpr size_t kNameBufferSize = kMaxPathBytes;

// Copies name into buffer, cut to size - 1 bytes, terminated; returns the
// bytes copied.
int32_t CopyName(char* buffer, size_t size, const char* name);

// Appends suffix to the name in buffer; when the whole does not fit, the
// name is shortened first so that the suffix always ends the result.
void AppendSuffix(char* buffer, size_t size, const char* suffix);

#endif
