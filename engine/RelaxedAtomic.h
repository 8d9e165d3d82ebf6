#pragma once

#include <atomic>

namespace velmora
{

/** A value shared between the audio thread and the message or host threads.

    Each load and store is atomic with relaxed ordering: every reader sees a whole
    value, never a torn one, and no thread ever waits. Nothing else is ordered by it,
    which is all a parameter, marker or meter value needs. It reads and assigns like
    the plain value it holds.
*/
template <typename T>
class RelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "shared values must never lock");

    constexpr RelaxedAtomic() noexcept : value (T {}) {}
    constexpr RelaxedAtomic (T initial) noexcept : value (initial) {}

    RelaxedAtomic (const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator= (const RelaxedAtomic& other) noexcept { store (other.load()); return *this; }

    T load() const noexcept               { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept      { value.store (newValue, std::memory_order_relaxed); }
    operator T() const noexcept           { return load(); }
    RelaxedAtomic& operator= (T newValue) noexcept { store (newValue); return *this; }

    /** Read-modify-write as one atomic step; returns the value that was replaced. */
    template <typename Function>
    T update (Function&& makeNewValue) noexcept
    {
        auto expected = load();
        while (! value.compare_exchange_weak (expected, makeNewValue (expected), std::memory_order_relaxed))
        {
        }
        return expected;
    }

private:
    std::atomic<T> value;
};

} // namespace velmora
