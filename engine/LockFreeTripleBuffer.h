#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace velmora
{

/** Hands whole records from one writer thread to one reader thread without locks.

    The writer fills its own slot and publishes it; the reader takes the newest
    published slot when it asks for one. Neither side ever waits or allocates, and the
    reader never sees a record that is still being written: the slot a side works on
    belongs to that side alone until it is exchanged through one atomic index.
*/
template <typename Record>
class LockFreeTripleBuffer
{
public:
    explicit LockFreeTripleBuffer (const Record& initial = {})
    {
        slots.fill (initial);
    }

    LockFreeTripleBuffer (const LockFreeTripleBuffer&) = delete;
    LockFreeTripleBuffer& operator= (const LockFreeTripleBuffer&) = delete;

    /** Writer side: copies the record into the writer's slot and makes it the newest. */
    void publish (const Record& record) noexcept
    {
        slots[writerSlot] = record;
        writerSlot = middle.exchange (writerSlot | freshFlag, std::memory_order_acq_rel) & indexMask;
    }

    /** Reader side: the newest published record (or the one read last time, when nothing
        new was published). The reference stays valid until the next call. */
    const Record& read() noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & freshFlag) != 0)
            readerSlot = middle.exchange (readerSlot, std::memory_order_acq_rel) & indexMask;

        return slots[readerSlot];
    }

private:
    static constexpr uint32_t indexMask = 3;
    static constexpr uint32_t freshFlag = 4;

    std::array<Record, 3> slots;
    std::atomic<uint32_t> middle { 1 };
    uint32_t writerSlot = 2;
    uint32_t readerSlot = 0;
};

} // namespace velmora
