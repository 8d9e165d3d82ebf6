/*
 * Tests the floating-point control helpers for the SSE MXCSR register and the x87 control and
 * status words. It checks that the setters return the previous value and change only their fields.
 * It also checks that rounding, precision and denormals-are-zero really change arithmetic, that
 * ipp_control87 translates between the hardware word and an encoded field set, and that exception
 * flags are raised and cleared. The fixture records MXCSR and the x87 control word when it is
 * built and restores them afterwards, so each test may change the thread's floating-point mode. A
 * last test covers NaN and finiteness checks on doubles.
 */
#include "FpuControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fpu87 = velmora::fpu87;

namespace
{

/** Puts the thread's MXCSR and x87 control word back and clears the exception flags. */
class FpuControl : public testing::Test
{
protected:
    // Restoring both registers and clearing the flags after each test keeps a changed rounding or
    // precision from leaking into later tests on the same thread.
    ~FpuControl() override
    {
        ipp_set_cw_ssx (savedMxcsr);
        ipp_set_cw_fpu (savedControlWord);
        ipp_clear87();
    }

    // Members are initialised before the test body runs, so these hold the state from before any
    // test changed it.
    const uint32_t savedMxcsr = ps_get_ssx();
    const uint16_t savedControlWord = ps_get_cw_fpu();
};

float divideInSse (float a, float b)
{
    // volatile forces the division to happen at run time under the current MXCSR, instead of being
    // folded at compile time with default rounding.
    volatile float x = a, y = b;
    const volatile float quotient = x / y;
    return quotient;
}

// long double arithmetic runs on the x87 unit, so this division obeys the x87 control word rather
// than MXCSR.
long double divideInX87 (long double a, long double b)
{
    volatile long double x = a, y = b;
    const volatile long double quotient = x / y;  // computed even when the caller ignores it
    return quotient;
}

// MXCSR rounding sits in bits 13–14: 0x2000 rounds down, 0x4000 rounds up, and 0x6000 is toward
// zero and also the mask of both bits; 0x40 is bit 6, denormals-are-zero.
constexpr uint32_t mxcsrRoundDown = 0x2000, mxcsrRoundUp = 0x4000, mxcsrTowardZero = 0x6000, mxcsrRounding = 0x6000;
constexpr uint32_t mxcsrDenormalsAreZero = 0x40;

TEST_F (FpuControl, MxcsrSettersReturnThePreviousValue)
{
    ipp_set_cw_ssx (0x1f80 | mxcsrTowardZero);
    // 0xffc0 drops the six exception flag bits that earlier arithmetic may have set; 0x1f80 is all
    // six exception masks set.
    EXPECT_EQ (ps_get_ssx() & 0xffc0, 0x1f80u | mxcsrTowardZero);

    // ipp_clear_ssx returns the old value and resets MXCSR to exactly 0x1f80, discarding the
    // toward-zero rounding.
    EXPECT_EQ (ipp_clear_ssx() & 0xffc0, 0x1f80u | mxcsrTowardZero);
    EXPECT_EQ (ps_get_ssx(), 0x1f80u);

    // ps_set_ssx (value, mask) replaces only the masked bits, so even a value of 0xffff changes
    // just the two rounding bits.
    EXPECT_EQ (ps_set_ssx (0xffff, mxcsrRounding), 0x1f80u);
    EXPECT_EQ (ps_get_ssx(), 0x1f80u | mxcsrRounding);

    EXPECT_EQ (ipp_set_rc_ssx (mxcsrRoundUp), 0x1f80u | mxcsrRounding);
    EXPECT_EQ (ps_get_ssx(), 0x1f80u | mxcsrRoundUp);
    // Setting the same rounding again returns it unchanged, which shows that only the rounding
    // field is written.
    EXPECT_EQ (ipp_set_rc_ssx (mxcsrRoundUp), 0x1f80u | mxcsrRoundUp);
    EXPECT_EQ (ps_get_ssx(), 0x1f80u | mxcsrRoundUp);
}

TEST_F (FpuControl, MxcsrRoundingChangesSseResults)
{
    ipp_set_rc_ssx (mxcsrRoundUp);
    const auto up = divideInSse (1.0f, 3.0f);
    ipp_set_rc_ssx (mxcsrRoundDown);
    const auto down = divideInSse (1.0f, 3.0f);
    ipp_set_rc_ssx (mxcsrTowardZero);
    const auto towardZero = divideInSse (-1.0f, 3.0f);

    // 1/3 is not representable, so rounding up and rounding down give adjacent floats, and toward
    // zero on −1/3 gives the negative of the round-down result.
    EXPECT_EQ (up, std::nextafter (down, 1.0f));
    EXPECT_EQ (towardZero, -down);
}

TEST_F (FpuControl, DenormalsAreZeroIsReportedAndWorks)
{
    // The helper must report denormals-are-zero support before the behaviour is tested; ASSERT
    // ends the test if it does not.
    ASSERT_EQ (ipp_tst_daz_ssx(), 1);

    const auto tiny = std::numeric_limits<float>::denorm_min();
    // With denormals-are-zero set, the smallest denormal input reads as zero and the quotient is
    // 0; with it cleared, the denormal passes through unchanged.
    ps_set_ssx (mxcsrDenormalsAreZero, mxcsrDenormalsAreZero);
    EXPECT_EQ (divideInSse (tiny, 1.0f), 0.0f);
    ps_set_ssx (0, mxcsrDenormalsAreZero);
    EXPECT_EQ (divideInSse (tiny, 1.0f), tiny);
}

struct ControlWordCase
{
    uint16_t hardware;
    uint32_t encoded;
};

constexpr uint32_t allMasked = fpu87::exceptionMask;

// The encoding of every field, both ways: reading gives the encoded word, and writing
// the encoded word back gives the hardware word again.
TEST_F (FpuControl, Control87EncodesEveryField)
{
    // Each hardware word differs from the default 0x037f in one field: bits 8–9 precision, bits
    // 10–11 rounding, bit 12 infinity control, and the low six bits the exception masks, with
    // 0x0340 having all masks clear. An encoded exception bit is set exactly where the hardware
    // word masks that exception.
    const ControlWordCase cases[] {
        { 0x037f, allMasked | fpu87::precision64 },
        { 0x027f, allMasked | fpu87::precision53 },
        { 0x007f, allMasked | fpu87::precision24 },
        { 0x017f, allMasked | fpu87::precisionMask },
        { 0x077f, allMasked | fpu87::roundDown },
        { 0x0b7f, allMasked | fpu87::roundUp },
        { 0x0f7f, allMasked | fpu87::roundTowardZero },
        { 0x137f, allMasked | fpu87::infinityAffine },
        { 0x0340, 0 },
        { 0x0341, fpu87::invalid },
        { 0x0342, fpu87::denormal },
        { 0x0344, fpu87::zeroDivide },
        { 0x0348, fpu87::overflow },
        { 0x0350, fpu87::underflow },
        { 0x0360, fpu87::inexact },
    };

    for (const auto& c : cases)
    {
        ipp_set_cw_fpu (c.hardware);
        EXPECT_EQ (ipp_control87 (0, 0), c.encoded) << std::hex << c.hardware;
        EXPECT_EQ (ps_get_cw_fpu(), c.hardware);

        // Resetting to 0x037f before writing means every field must come from the encoded word;
        // the mask 0xffffffff writes all of them.
        ipp_set_cw_fpu (0x037f);
        EXPECT_EQ (ipp_control87 (c.encoded, 0xffffffff), c.encoded) << std::hex << c.hardware;
        EXPECT_EQ (ps_get_cw_fpu(), c.hardware);
    }
}

TEST_F (FpuControl, Control87ChangesOnlyTheMaskedFields)
{
    ipp_set_cw_fpu (0x037f);
    // Only the rounding field is in the mask, so precision24 is ignored: precision stays 64-bit
    // and the word gains round-up, 0x037f → 0x0b7f.
    EXPECT_EQ (ipp_control87 (fpu87::roundUp | fpu87::precision24, fpu87::roundingMask), allMasked | fpu87::roundUp);
    EXPECT_EQ (ps_get_cw_fpu(), 0x0b7f);

    // Clearing the encoded zero-divide bit unmasks that exception, clearing hardware bit 2: 0x0b7f
    // → 0x0b7b.
    EXPECT_EQ (ipp_control87 (0, fpu87::zeroDivide), (allMasked & ~fpu87::zeroDivide) | fpu87::roundUp);
    EXPECT_EQ (ps_get_cw_fpu(), 0x0b7b);
}

TEST_F (FpuControl, X87RoundingAndPrecisionChangeResults)
{
    ipp_control87 (fpu87::roundUp, fpu87::roundingMask);
    const auto up = divideInX87 (1.0L, 3.0L);
    ipp_control87 (fpu87::roundDown, fpu87::roundingMask);
    const auto down = divideInX87 (1.0L, 3.0L);
    EXPECT_GT (up, down);

    // The rounding mask with no rounding bits in the value restores round-to-nearest, so 24-bit
    // precision gives the float quotient and 53-bit precision the double quotient.
    ipp_control87 (fpu87::precision24, fpu87::precisionMask | fpu87::roundingMask);
    EXPECT_EQ (divideInX87 (1.0L, 3.0L), static_cast<long double> (1.0f / 3.0f));
    ipp_control87 (fpu87::precision53, fpu87::precisionMask);
    EXPECT_EQ (divideInX87 (1.0L, 3.0L), static_cast<long double> (1.0 / 3.0));
}

TEST_F (FpuControl, X87ControlWordSetters)
{
    ipp_set_cw_fpu (0x037f);
    // Only the rounding bits are in the mask, so value bit 0 is ignored and rounding becomes
    // toward zero: 0x037f → 0x0f7f, and the old word is returned.
    EXPECT_EQ (ps_set_cw_fpu (0x0c00 | 0x0001, 0x0c00), 0x037f);
    EXPECT_EQ (ps_get_cw_fpu(), 0x0f7f);

    // The precision field (0x0300) is set to 0x0200, 53-bit: 0x0f7f → 0x0e7f; the repeat returns
    // the word already set.
    EXPECT_EQ (ipp_set_rcpc_fpu (0x0200, 0x0300), 0x0f7f);
    EXPECT_EQ (ps_get_cw_fpu(), 0x0e7f);
    EXPECT_EQ (ipp_set_rcpc_fpu (0x0200, 0x0300), 0x0e7f);
    EXPECT_EQ (ps_get_cw_fpu(), 0x0e7f);
}

// A masked x87 division by zero raises its flag; reading and clearing report it once.
TEST_F (FpuControl, X87ExceptionFlags)
{
    // Earlier arithmetic may have left flags set, so the status must start from zero.
    ipp_clear87();
    EXPECT_EQ (ipp_status87(), 0u);

    EXPECT_TRUE (std::isinf (divideInX87 (1.0L, 0.0L)));
    EXPECT_EQ (ipp_status87() & fpu87::zeroDivide, fpu87::zeroDivide);
    // Bit 2 of the x87 status word is the zero-divide flag.
    EXPECT_EQ ((ps_get_sw_fpu() & 0x4), 0x4);
    EXPECT_EQ (ipp_clear87() & fpu87::zeroDivide, fpu87::zeroDivide);
    EXPECT_EQ (ipp_status87(), 0u);

    // 1/3 is inexact and raises the precision flag (status bit 0x20); ps_clear_fpu returns the
    // status it cleared and leaves all six exception flags zero.
    divideInX87 (1.0L, 3.0L);
    EXPECT_EQ (ipp_status87() & fpu87::inexact, fpu87::inexact);
    EXPECT_EQ (ps_clear_fpu() & 0x20, 0x20);
    EXPECT_EQ (ps_get_sw_fpu() & 0x3f, 0);
}

// ipp_isnan and ipp_finite return 1 or 0. Infinities are neither NaN nor finite, signed zeros and
// denormals are finite, and NaNs of either sign, quiet or signalling, are NaN.
TEST (DoubleClassification, NanAndFinite)
{
    struct Case
    {
        double x;
        int isNan, isFinite;
    };

    constexpr auto inf = std::numeric_limits<double>::infinity();
    for (const auto& c : { Case { 0.0, 0, 1 }, Case { -0.0, 0, 1 }, Case { 1.5, 0, 1 }, Case { std::numeric_limits<double>::max(), 0, 1 },
                           Case { std::numeric_limits<double>::denorm_min(), 0, 1 }, Case { inf, 0, 0 }, Case { -inf, 0, 0 },
                           Case { std::numeric_limits<double>::quiet_NaN(), 1, 0 }, Case { -std::numeric_limits<double>::quiet_NaN(), 1, 0 },
                           Case { std::numeric_limits<double>::signaling_NaN(), 1, 0 } })
    {
        EXPECT_EQ (ipp_isnan (c.x), c.isNan) << c.x;
        EXPECT_EQ (ipp_finite (c.x), c.isFinite) << c.x;
    }
}

} // namespace
