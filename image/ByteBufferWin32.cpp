#include "ByteBufferSystem.h"

#include <windows.h>

// Large pages on Windows need a privilege that ordinary users lack
// (SeLockMemoryPrivilege), so blocks are plain committed pages, which the
// system zero-fills on first touch.
uint8_t* MapPages(size_t length, size_t /*used*/)
{
    return static_cast<uint8_t*>(::VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

void UnmapPages(uint8_t* block, size_t /*length*/)
{
    ::VirtualFree(block, 0, MEM_RELEASE);
}

// The pages stay committed (so the block cannot fail later) but their
// content is of no more interest, and unlocking pages that are not locked
// takes them out of the process's working set.
void ReleasePages(uint8_t* block, size_t length)
{
    ::VirtualAlloc(block, length, MEM_RESET, PAGE_READWRITE);
    ::VirtualUnlock(block, length);
}
