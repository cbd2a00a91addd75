#include "ByteBufferSystem.h"

#include <algorithm>

#include <sys/mman.h>

// Blocks are aligned to 2 MiB so that the kernel can back them with
// transparent huge pages: one page fault per 2 MiB instead of per 4 KiB.
uint8_t* MapPages(size_t length, size_t used)
{
    // Map one huge page more than needed, then cut the ends off so that the
    // block starts on a 2 MiB border.
    void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t{kHugePage} - 1);
    if (aligned != start)
        ::munmap(raw, aligned - start);
    if (const size_t after = kHugePage - (aligned - start); after != 0)
        ::munmap(reinterpret_cast<void*>(aligned + length), after);
    auto* block = reinterpret_cast<uint8_t*>(aligned);
#ifdef MADV_HUGEPAGE
    // Only a hint: without huge pages the block works the same, just
    // slower. A huge page is zero-filled whole when first touched, so the
    // last few bytes of a file (a TIM is 8 MiB and 20 bytes) are left on
    // small pages; a tail of more than an eighth of a huge page gets one.
    const size_t huge = std::min(length, (used + kHugePage - kHugePage / 8) / kHugePage * kHugePage);
    if (huge != 0)
        ::madvise(block, huge, MADV_HUGEPAGE);
#endif
    return block;
}

void UnmapPages(uint8_t* block, size_t length)
{
    ::munmap(block, length);
}

void ReleasePages(uint8_t* block, size_t length)
{
    ::madvise(block, length, MADV_DONTNEED);
}
