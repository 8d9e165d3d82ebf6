/*
 * Reads and writes the calling thread's MXCSR through the SSE intrinsics and its x87 control and
 * status words through inline assembly, and tests the bits of doubles. The x87 words are also
 * translated to and from the velmora::fpu87 layout: the exception masks by table, rounding by a
 * two-bit shift, precision by a four-entry table and infinity control by one bit. ipp_control87
 * merges the requested bits into the encoded current word and decodes it back, keeping the
 * hardware bits outside those four fields. The setters return the register as it was before.
 */
#include "FpuControl.h"

#include <cstring>
#include <xmmintrin.h>

using namespace velmora;

namespace
{

uint16_t readControlWord()
{
    uint16_t word = 0;
    asm volatile ("fnstcw %0" : "=m" (word));
    return word;
}

void writeControlWord (uint16_t word)
{
    asm volatile ("fldcw %0" : : "m" (word));
}

uint16_t readStatusWord()
{
    uint16_t word = 0;
    asm volatile ("fnstsw %0" : "=m" (word));
    return word;
}

void clearExceptionFlags()
{
    asm volatile ("fnclex");
}

/** The x87 exception bits 0 to 5 (invalid, denormal, zero-divide, overflow, underflow,
    precision) in the same order in the control word's masks and the status word's flags. */
constexpr uint32_t encodedExceptions[6] = { fpu87::invalid, fpu87::denormal, fpu87::zeroDivide,
                                            fpu87::overflow, fpu87::underflow, fpu87::inexact };

uint32_t encodeExceptions (uint16_t word)
{
    uint32_t encoded = 0;

    for (int b = 0; b < 6; ++b)
        if ((word >> b) & 1u)
            encoded |= encodedExceptions[b];

    return encoded;
}

uint16_t decodeExceptions (uint32_t encoded)
{
    uint16_t word = 0;

    for (int b = 0; b < 6; ++b)
        if ((encoded & encodedExceptions[b]) != 0)
            word = static_cast<uint16_t> (word | (1u << b));

    return word;
}

/** Precision control, hardware bits 8 and 9, by its hardware value (1 is reserved and
    kept as both encoded bits, so that it survives a round trip). */
constexpr uint32_t encodedPrecision[4] = { fpu87::precision24, fpu87::precisionMask, fpu87::precision53, fpu87::precision64 };

constexpr uint16_t hardwareExceptionMasks = 0x3f;
constexpr uint16_t hardwarePrecision = 0x300;
constexpr uint16_t hardwareRounding = 0xc00;
constexpr uint16_t hardwareInfinity = 0x1000;

uint32_t encodeControlWord (uint16_t word)
{
    uint32_t encoded = encodeExceptions (word);
    // Rounding keeps its two-bit value: hardware 0xc00 shifts to 0x300, fpu87::roundTowardZero,
    // and 0x400 becomes 0x100, roundDown.
    encoded |= static_cast<uint32_t> ((word & hardwareRounding) >> 2);   // bits 10, 11 -> 0x100, 0x200
    // The precision field indexes the table: hardware 0x200 gives index 2, precision53, and 0x300
    // gives index 3, precision64, which encodes as 0.
    encoded |= encodedPrecision[(word & hardwarePrecision) >> 8];

    if ((word & hardwareInfinity) != 0)
        encoded |= fpu87::infinityAffine;

    return encoded;
}

uint16_t decodeControlWord (uint32_t encoded, uint16_t otherBits)
{
    // Clears the four translated fields so that only the bits outside them carry over from the
    // current word.
    auto word = static_cast<uint16_t> (otherBits & ~(hardwareExceptionMasks | hardwarePrecision | hardwareRounding | hardwareInfinity));
    word = static_cast<uint16_t> (word | decodeExceptions (encoded));
    word = static_cast<uint16_t> (word | ((encoded & fpu87::roundingMask) << 2));

    // Looks the encoded value up in the table; precisionMask maps back to the reserved hardware
    // value 1, and an encoded 0 maps to 3.
    for (uint16_t pc = 0; pc < 4; ++pc)
        if ((encoded & fpu87::precisionMask) == encodedPrecision[pc])
            word = static_cast<uint16_t> (word | (pc << 8));

    if ((encoded & fpu87::infinityAffine) != 0)
        word = static_cast<uint16_t> (word | hardwareInfinity);

    return word;
}

constexpr uint32_t mxcsrRounding = 0x6000;

struct alignas (16) FxsaveArea
{
    unsigned char bytes[512];
};

} // namespace

extern "C"
{

uint32_t ipp_clear_ssx (void)
{
    const auto previous = _mm_getcsr();
    _mm_setcsr (0x1f80);
    return previous;
}

uint32_t ps_set_ssx (uint32_t value, uint32_t mask)
{
    const auto previous = _mm_getcsr();
    _mm_setcsr ((previous & ~mask) | (value & mask));
    return previous;
}

uint32_t ps_get_ssx (void)
{
    return _mm_getcsr();
}

uint32_t ipp_set_rc_ssx (uint32_t roundingBits)
{
    const auto previous = _mm_getcsr();

    // MXCSR is written only when the field differs; roundingBits is compared and merged as given,
    // so it must lie within 0x6000.
    if ((previous & mxcsrRounding) != roundingBits)
        _mm_setcsr ((previous & ~mxcsrRounding) | roundingBits);

    return previous;
}

void ipp_set_cw_ssx (uint32_t value)
{
    _mm_setcsr (value);
}

int ipp_tst_daz_ssx (void)
{
    FxsaveArea area {};
    // fxsave needs the 16-byte-aligned 512-byte area; bytes 28 to 31 of its image hold MXCSR_MASK,
    // whose bit 6 is denormals-are-zero, so a mask of zero gives 0.
    asm volatile ("fxsave %0" : "=m" (area) : "m" (area));

    uint32_t mxcsrMask = 0;
    std::memcpy (&mxcsrMask, area.bytes + 28, sizeof (mxcsrMask));
    return mxcsrMask != 0 && (mxcsrMask & 0x40u) != 0 ? 1 : 0;
}

uint16_t ps_set_cw_fpu (uint16_t value, uint16_t mask)
{
    const auto previous = readControlWord();
    writeControlWord (static_cast<uint16_t> ((previous & ~mask) | (value & mask)));
    return previous;
}

uint16_t ps_get_cw_fpu (void)
{
    return readControlWord();
}

uint16_t ps_get_sw_fpu (void)
{
    return readStatusWord();
}

uint16_t ps_clear_fpu (void)
{
    const auto status = readStatusWord();
    clearExceptionFlags();
    return status;
}

uint16_t ipp_set_rcpc_fpu (uint16_t value, uint16_t mask)
{
    const auto previous = readControlWord();

    // Unlike ps_set_cw_fpu, value is merged unmasked and compared with only the bits of mask, so
    // value must lie within mask.
    if ((previous & mask) != value)
        writeControlWord (static_cast<uint16_t> ((previous & ~mask) | value));

    return previous;
}

void ipp_set_cw_fpu (uint16_t value)
{
    writeControlWord (value);
}

uint32_t ipp_control87 (uint32_t value, uint32_t mask)
{
    const auto hardware = readControlWord();
    // For example, value 0x300 with mask roundingMask selects rounding toward zero, which decodes
    // to hardware bits 10 and 11.
    const auto encoded = (value & mask) | (encodeControlWord (hardware) & ~mask);
    writeControlWord (decodeControlWord (encoded, hardware));
    return encoded;
}

uint32_t ipp_status87 (void)
{
    return encodeExceptions (readStatusWord());
}

uint32_t ipp_clear87 (void)
{
    const auto flags = ipp_status87();
    clearExceptionFlags();
    return flags;
}

int ipp_isnan (double x)
{
    uint64_t bits = 0;
    std::memcpy (&bits, &x, sizeof (bits));
    return (bits & 0x7ff0000000000000ull) == 0x7ff0000000000000ull && (bits & 0x000fffffffffffffull) != 0 ? 1 : 0;
}

int ipp_finite (double x)
{
    uint64_t bits = 0;
    std::memcpy (&bits, &x, sizeof (bits));
    // Only the exponent is tested, so NaNs and both infinities give 0, while zeros and subnormals
    // give 1.
    return (bits & 0x7ff0000000000000ull) != 0x7ff0000000000000ull ? 1 : 0;
}

}
