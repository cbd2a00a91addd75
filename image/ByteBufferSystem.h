#ifndef KUVRO_IMAGE_BYTEBUFFERSYSTEM_H
#define KUVRO_IMAGE_BYTEBUFFERSYSTEM_H

// The system's side of the decoder's large blocks: memory mapped on its
// own, one file per system (ByteBufferPosix.cpp, ByteBufferWin32.cpp).

#include <cstddef>
#include <cstdint>

// Large blocks are rounded up to this; where the system can, a block also
// starts on such a border so that it can be backed by huge pages.
constexpr size_t kHugePage = size_t{2} << 20;

// A zero-filled block of length bytes (a multiple of kHugePage), readable
// and writable, or nullptr when the system has no memory for it. used is
// how many bytes from the start are wanted now (at most length).
uint8_t* MapPages(size_t length, size_t used);

// Gives a block from MapPages back to the system.
void UnmapPages(uint8_t* block, size_t length);

// Gives the pages of a block from MapPages back to the system but keeps the
// block usable: its content is lost, and a later touch costs fresh pages.
void ReleasePages(uint8_t* block, size_t length);

#endif
