#pragma once

#include <cstdint>

/** The four registers as CPUID leaves them. */
struct CpuIdRegisters
{
    uint32_t eax;
    uint32_t ebx;
    uint32_t ecx;
    uint32_t edx;
};

namespace velmora
{

/** Where the processor queries get their CPUID and XGETBV answers from. Normally the
    processor itself; a test installs a made-up processor to drive the level choice
    through cases that the machine it runs on cannot show.
*/
class CpuIdSource
{
public:
    virtual ~CpuIdSource() = default;

    /** False only on old 32-bit processors without the CPUID instruction. */
    virtual bool hasCpuid() const = 0;

    virtual CpuIdRegisters cpuid (uint32_t leaf, uint32_t subLeaf) const = 0;

    /** Only asked when CPUID reports that the operating system enabled XGETBV. */
    virtual uint64_t xgetbv (uint32_t index) const = 0;
};

/** The running processor. */
const CpuIdSource& processorCpuIdSource() noexcept;

/** The source that the queries use now. */
const CpuIdSource& currentCpuIdSource() noexcept;

/** Makes the queries use source (nullptr: the running processor again); returns the
    previous one. Not meant to change while other threads query the processor. */
const CpuIdSource* replaceCpuIdSource (const CpuIdSource* source) noexcept;

} // namespace velmora
