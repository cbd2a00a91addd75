/*
 * Replaces the global operator new and delete so that each block malloc hands out raises one
 * shared atomic count and each freed block lowers it, and LiveAllocations reads that count.
 * Throwing forms go through allocateOrThrow, nothrow forms return null instead, and every delete
 * form ends in release.
 */
#include "LiveAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every form of the replaceable operators but the over-aligned ones, so that
// no block comes from one allocator and goes back to another.

namespace {

// Relaxed order is enough because only the count itself matters. It is signed, so more releases
// than allocations show up as a negative number.
std::atomic<std::ptrdiff_t> gLive{0};

void* allocate(std::size_t size)
{
    // A zero-size request takes one byte, since operator new must return a distinct non-null
    // pointer even for size 0, and malloc(0) may return null.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block != nullptr)
        gLive.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void release(void* block) noexcept
{
    // Deleting null is allowed and must not lower the count.
    if (block == nullptr)
        return;
    gLive.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

void* allocateOrThrow(std::size_t size)
{
    void* block = allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

std::ptrdiff_t LiveAllocations()
{
    return gLive.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    release(block);
}

void operator delete[](void* block) noexcept
{
    release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    release(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    release(block);
}
