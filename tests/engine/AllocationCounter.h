#pragma once

namespace velmora::test
{

/** While one of these lives, the calls this thread makes to the global allocation and
    deallocation functions are counted (the test executable replaces them). */
class CountingAllocations
{
public:
    CountingAllocations();
    ~CountingAllocations();

    CountingAllocations (const CountingAllocations&) = delete;
    CountingAllocations& operator= (const CountingAllocations&) = delete;

    int getAllocations() const noexcept;
    int getDeallocations() const noexcept;
};

} // namespace velmora::test
