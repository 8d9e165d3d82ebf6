/*  Replaces the global allocation functions of the engine test executable so that a
    test can count what one thread allocates and frees. */

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    // Set per thread, so allocations made on other threads pass through uncounted while a test
    // counts its own.
    thread_local bool countingThisThread = false;
    // Shared by all threads; atomic so the getters can read them while counted calls increment
    // them.
    std::atomic<int> allocations { 0 };
    std::atomic<int> deallocations { 0 };

    void* allocate (std::size_t size)
    {
        if (countingThisThread)
            ++allocations;

        // std::malloc (0) may return null, which would then throw; asking for one byte lets a
        // zero-size new succeed.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (countingThisThread)
            ++allocations;

        const auto a = static_cast<std::size_t> (alignment);
        // std::aligned_alloc wants a size that is a multiple of the alignment, so the size is
        // rounded up: 40 bytes at alignment 32 gives (40 + 31) / 32 * 32 = 64.
        if (auto* p = std::aligned_alloc (a, (size + a - 1) / a * a))
            return p;

        throw std::bad_alloc();
    }

    void deallocate (void* p) noexcept
    {
        // Deleting a null pointer frees nothing and is not counted.
        if (countingThisThread && p != nullptr)
            ++deallocations;

        // Memory from both std::malloc and std::aligned_alloc is released by std::free, so one
        // function serves every form of delete.
        std::free (p);
    }
} // namespace

void* operator new (std::size_t size)                                   { return allocate (size); }
void* operator new[] (std::size_t size)                                 { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a)               { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)             { return allocateAligned (size, a); }
void operator delete (void* p) noexcept                                 { deallocate (p); }
void operator delete[] (void* p) noexcept                               { deallocate (p); }
// The size and alignment arguments are not needed to free and are ignored.
void operator delete (void* p, std::size_t) noexcept                    { deallocate (p); }
void operator delete[] (void* p, std::size_t) noexcept                  { deallocate (p); }
void operator delete (void* p, std::align_val_t) noexcept               { deallocate (p); }
void operator delete[] (void* p, std::align_val_t) noexcept             { deallocate (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept  { deallocate (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { deallocate (p); }

namespace velmora::test
{

CountingAllocations::CountingAllocations()
{
    // Both counts are reset before counting starts, so a test sees only what happens while this
    // object lives.
    allocations = 0;
    deallocations = 0;
    countingThisThread = true;
}

CountingAllocations::~CountingAllocations()     { countingThisThread = false; }
int CountingAllocations::getAllocations() const noexcept   { return allocations.load(); }
int CountingAllocations::getDeallocations() const noexcept { return deallocations.load(); }

} // namespace velmora::test
