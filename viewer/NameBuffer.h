#ifndef KUVRO_VIEWER_NAMEBUFFER_H
#define KUVRO_VIEWER_NAMEBUFFER_H

// The viewer holds one path in a buffer of 256 bytes: 255 bytes of name
// and the terminator.

#include <cstddef>
#include <cstdint>

constexpr size_t kNameBufferSize = 256;

// Copies name into buffer, cut to size - 1 bytes, terminated; returns the
// bytes copied.
int32_t CopyName(char* buffer, size_t size, const char* name);

// Appends suffix to the name in buffer; when the whole does not fit, the
// name is shortened first so that the suffix always ends the result.
void AppendSuffix(char* buffer, size_t size, const char* suffix);

#endif
