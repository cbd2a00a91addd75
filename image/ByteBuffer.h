#ifndef KUVRO_IMAGE_BYTEBUFFER_H
#define KUVRO_IMAGE_BYTEBUFFER_H

#include <cstddef>
#include <cstdint>

// The decoder's heap blocks. AllocateBytes gives nullptr when memory runs
// out; ReleaseBytes takes the size the block was allocated with.
uint8_t* AllocateBytes(size_t size);
void ReleaseBytes(uint8_t* block, size_t size);

#endif
