/*
 * Counts every global allocation made through operator new in the program. Each new form adds one
 * to a shared atomic counter and takes its memory from malloc. Each delete form frees with free,
 * and deletes are not counted.
 */
#pragma once

// Replaces the global operator new so a program can count its allocations: include this
// header in exactly one source file of the program.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> allocationCount{0};

inline long AllocationCount()
{
    return allocationCount.load(std::memory_order_relaxed);
}

inline void *CountedAllocation(std::size_t size)
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a zero size asks for one byte and a successful new never
    // returns null.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void *operator new(std::size_t size)
{
    return CountedAllocation(size);
}

void *operator new[](std::size_t size)
{
    return CountedAllocation(size);
}

// The nothrow forms count the attempt too, but return null on failure instead of throwing.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

// The memory always comes from malloc above, so free matches it.
void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
