#include "ByteBuffer.h"

#include <cstdlib>

uint8_t* AllocateBytes(size_t size)
{
    // malloc(0) may answer nullptr; an empty block is still a block.
    return static_cast<uint8_t*>(std::malloc(size != 0 ? size : 1));
}

void ReleaseBytes(uint8_t* block, size_t)
{
    std::free(block);
}
