/*
 * Implements the CpuIdSource interface for the running processor with the CPUID and XGETBV
 * instructions. It also holds an atomic pointer to the source that every query uses, which starts
 * at that processor object. replaceCpuIdSource swaps the pointer, maps null back to the processor
 * and reports the processor as null.
 */
#include "CpuIdSource.h"

#include <atomic>
#include <cpuid.h>

namespace velmora
{
namespace
{

class ProcessorCpuIdSource final : public CpuIdSource
{
public:
    bool hasCpuid() const override
    {
       #if defined(__x86_64__)
        return true;
       #else
        // The ID flag (bit 21) of EFLAGS can be toggled only when CPUID exists.
        uint32_t changedBits = 0;
        // The flags are pushed twice: one copy is toggled at bit 21 and read back, and the other
        // restores EFLAGS exactly. A difference at bit 21 means the bit could be changed.
        asm volatile ("pushfl\n\t"
                      "pushfl\n\t"
                      "popl %%eax\n\t"
                      "movl %%eax, %%ecx\n\t"
                      "xorl $0x200000, %%eax\n\t"
                      "pushl %%eax\n\t"
                      "popfl\n\t"
                      "pushfl\n\t"
                      "popl %%eax\n\t"
                      "popfl\n\t"
                      "xorl %%ecx, %%eax"
                      : "=&a" (changedBits)
                      :
                      : "ecx", "cc");
        return (changedBits & 0x200000u) != 0;
       #endif
    }

    CpuIdRegisters cpuid (uint32_t leaf, uint32_t subLeaf) const override
    {
        CpuIdRegisters r {};
        __cpuid_count (leaf, subLeaf, r.eax, r.ebx, r.ecx, r.edx);
        return r;
    }

    uint64_t xgetbv (uint32_t index) const override
    {
        uint32_t low = 0, high = 0;
        asm volatile ("xgetbv" : "=a" (low), "=d" (high) : "c" (index));
        return (static_cast<uint64_t> (high) << 32) | low;
    }
};

const ProcessorCpuIdSource processor;
std::atomic<const CpuIdSource*> current { &processor };

} // namespace

const CpuIdSource& processorCpuIdSource() noexcept
{
    return processor;
}

const CpuIdSource& currentCpuIdSource() noexcept
{
    // The acquire load pairs with the exchange below, so a newly installed source is fully visible
    // to the thread that reads it.
    return *current.load (std::memory_order_acquire);
}

const CpuIdSource* replaceCpuIdSource (const CpuIdSource* source) noexcept
{
    const auto* previous = current.exchange (source != nullptr ? source : &processor, std::memory_order_acq_rel);
    // Returning null for the processor means that passing the result back to this function
    // restores whatever was installed before.
    return previous == &processor ? nullptr : previous;
}

} // namespace velmora
