#ifndef KUVRO_VIEWER_NAMEBUFFER_H
#define KUVRO_VIEWER_NAMEBUFFER_H

// The viewer holds one path in a buffer as long as the system's longest
// path name, terminator included; a longer name is cut to fit.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "PathLimits.h"

constexpr size_t kNameBufferSize = kMaxPathBytes;

// The status line: its position and count, and a base name of any length a
// system gives to one component (255 UTF-16 units on Windows, 765 bytes in
// UTF-8; 255 bytes on Linux).
constexpr size_t kStatusTextSize = 1024;

// A zeroed buffer of size bytes (a whole name by default) on the heap: where
// the system's longest name takes tens of kilobytes, a few of them in calls
// that nest would crowd the stack.
class NameBuffer {
public:
    explicit NameBuffer(size_t size = kNameBufferSize) : bytes_(new char[size]()), size_(size) {}
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    size_t size() const { return size_; }

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_;
};

// Copies name into buffer, cut to size - 1 bytes, terminated; returns the
// bytes copied.
int32_t CopyName(char* buffer, size_t size, const char* name);

// Appends suffix to the name in buffer; when the whole does not fit, the
// name is shortened first so that the suffix always ends the result.
void AppendSuffix(char* buffer, size_t size, const char* suffix);

// For text shown to the user that snprintf wrote into a buffer of size
// bytes, written being what it returned: when the text was cut, drops the
// first bytes of a UTF-8 character the cut split, so the text shown never
// ends in half a character.
void EndCutBetweenCharacters(char* text, size_t size, int written);

#endif
