#include "ByteBuffer.h"
#include "ByteBufferSystem.h"

#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define KUVRO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUVRO_ASAN 1
#endif
#endif
#ifdef KUVRO_ASAN
#include <sanitizer/asan_interface.h>
#endif

// A picture's file and its BMP image are megabytes each, and every first
// touch of a fresh 4 KiB page costs a page fault, several microseconds on a
// virtual machine: more than converting the page's pixels. Large blocks are
// therefore mapped on their own (ByteBufferSystem.h), rounded up to 2 MiB.
// A few released large blocks are kept for the next request of the same
// mapped length, so converting one picture after another reuses memory that
// is already mapped. Only during a batch (KeepSpareBlocksResident) do their
// pages stay resident; otherwise they go back to the system on release.
// Small blocks stay with malloc, which recycles them.

namespace {

constexpr size_t kLargeBlock = size_t{1} << 20;
constexpr size_t kLargestSpare = size_t{64} << 20;
constexpr int kSpareCount = 4;

struct Spare {
    uint8_t* block;
    size_t length;
};

// Plain data with no destructor, usable until the process ends; the
// mappings it still holds then go with the process.
std::mutex spareLock;
Spare spares[kSpareCount];
int residentHolders = 0;  // live KeepSpareBlocksResident objects; under spareLock

size_t mappedLength(size_t size)
{
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

// AddressSanitizer does not watch mapped memory by itself. Marking the
// unused end of a block, and a whole released block, as unusable lets it
// catch a read past a block or after its release as it would for malloc.
void guardEnd(const uint8_t* block, size_t size)
{
#ifdef KUVRO_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, size);
    ASAN_POISON_MEMORY_REGION(block + size, mappedLength(size) - size);
#else
    (void)block;
    (void)size;
#endif
}

void guardAll(const uint8_t* block, size_t length)
{
#ifdef KUVRO_ASAN
    ASAN_POISON_MEMORY_REGION(block, length);
#else
    (void)block;
    (void)length;
#endif
}

void unmap(uint8_t* block, size_t length)
{
#ifdef KUVRO_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, length);
#endif
    UnmapPages(block, length);
}

uint8_t* takeSpare(size_t length)
{
    std::lock_guard<std::mutex> hold(spareLock);
    for (int i = 0; i < kSpareCount; ++i) {
        if (spares[i].block != nullptr && spares[i].length == length) {
            uint8_t* block = spares[i].block;
            for (; i + 1 < kSpareCount; ++i)
                spares[i] = spares[i + 1];
            spares[kSpareCount - 1] = Spare{};
            return block;
        }
    }
    return nullptr;
}

// Keeps the block as the newest spare; the oldest spare makes room for it and
// is answered to be unmapped. Answers the block itself when it is not kept.
Spare keepSpare(uint8_t* block, size_t length)
{
    if (length > kLargestSpare)
        return Spare{block, length};
    std::lock_guard<std::mutex> hold(spareLock);
    if (residentHolders == 0)
        ReleasePages(block, length);
    const Spare oldest = spares[kSpareCount - 1];
    for (int i = kSpareCount - 1; i > 0; --i)
        spares[i] = spares[i - 1];
    spares[0] = Spare{block, length};
    return oldest;
}

// Unmaps every spare, to make room when memory runs short.
void dropSpares()
{
    Spare dropped[kSpareCount];
    {
        std::lock_guard<std::mutex> hold(spareLock);
        for (int i = 0; i < kSpareCount; ++i) {
            dropped[i] = spares[i];
            spares[i] = Spare{};
        }
    }
    for (const Spare& spare : dropped) {
        if (spare.block != nullptr)
            unmap(spare.block, spare.length);
    }
}

uint8_t* mapLarge(size_t size)
{
    if (size > SIZE_MAX - 2 * kHugePage)
        return nullptr;
    const size_t length = mappedLength(size);
    if (uint8_t* reused = takeSpare(length)) {
        guardEnd(reused, size);
        return reused;
    }
    uint8_t* block = MapPages(length, size);
    if (block == nullptr) {
        dropSpares();
        block = MapPages(length, size);
        if (block == nullptr)
            return nullptr;
    }
    guardEnd(block, size);
    return block;
}

} // namespace

KeepSpareBlocksResident::KeepSpareBlocksResident()
{
    std::lock_guard<std::mutex> hold(spareLock);
    ++residentHolders;
}

KeepSpareBlocksResident::~KeepSpareBlocksResident()
{
    std::lock_guard<std::mutex> hold(spareLock);
    if (--residentHolders > 0)
        return;
    for (const Spare& spare : spares) {
        if (spare.block != nullptr)
            ReleasePages(spare.block, spare.length);
    }
}

uint8_t* AllocateBytes(size_t size)
{
    if (size >= kLargeBlock)
        return mapLarge(size);
    // malloc(0) may answer nullptr; an empty block is still a block.
    return static_cast<uint8_t*>(std::malloc(size != 0 ? size : 1));
}

void ReleaseBytes(uint8_t* block, size_t size)
{
    if (block == nullptr)
        return;
    if (size < kLargeBlock) {
        std::free(block);
        return;
    }
    const size_t length = mappedLength(size);
    guardAll(block, length);
    const Spare dropped = keepSpare(block, length);
    if (dropped.block != nullptr)
        unmap(dropped.block, dropped.length);
}
