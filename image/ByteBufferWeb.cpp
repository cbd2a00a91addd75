#include "ByteBufferSystem.h"

#include <cstdlib>

// WebAssembly has one linear memory and nothing to map: blocks come from
// the heap, zero-filled as mapped pages are. The heap's own alignment does;
// huge pages do not exist here.
uint8_t* MapPages(size_t length, size_t /*used*/)
{
    return static_cast<uint8_t*>(std::calloc(length, 1));
}

void UnmapPages(uint8_t* block, size_t /*length*/)
{
    std::free(block);
}

// The block stays the heap's; what it held is no longer wanted, and nothing
// is gained by clearing it.
void ReleasePages(uint8_t* /*block*/, size_t /*length*/) {}
