#pragma once

#include <cstdint>

/*  Access to the floating-point control and status registers: MXCSR for SSE code and
    the x87 control and status words. Each changes only the calling thread's state.
*/

/** The x87 settings and flags as ipp_control87() and ipp_status87() encode them. */
namespace velmora::fpu87
{
constexpr uint32_t inexact = 0x1;
constexpr uint32_t underflow = 0x2;
constexpr uint32_t overflow = 0x4;
constexpr uint32_t zeroDivide = 0x8;
constexpr uint32_t invalid = 0x10;
constexpr uint32_t denormal = 0x80000;
constexpr uint32_t exceptionMask = inexact | underflow | overflow | zeroDivide | invalid | denormal;

constexpr uint32_t roundDown = 0x100;
constexpr uint32_t roundUp = 0x200;
constexpr uint32_t roundTowardZero = 0x300;
constexpr uint32_t roundingMask = 0x300;

constexpr uint32_t precision24 = 0x20000;
constexpr uint32_t precision53 = 0x10000;
constexpr uint32_t precision64 = 0;
constexpr uint32_t precisionMask = 0x30000;

constexpr uint32_t infinityAffine = 0x40000;
} // namespace velmora::fpu87

extern "C"
{

/** MXCSR: the SSE control and status register. The setters return the previous value. */
uint32_t ipp_clear_ssx (void);                           // MXCSR = 0x1f80: flags clear, all masked, round to nearest
uint32_t ps_set_ssx (uint32_t value, uint32_t mask);     // changes the bits of mask to those of value
uint32_t ps_get_ssx (void);
uint32_t ipp_set_rc_ssx (uint32_t roundingBits);         // rounding field, bits 13 and 14 (mask 0x6000)
void ipp_set_cw_ssx (uint32_t value);
int ipp_tst_daz_ssx (void);                              // 1 when the processor supports denormals-are-zero

/** The x87 control and status words. The setters return the previous control word. */
uint16_t ps_set_cw_fpu (uint16_t value, uint16_t mask);
uint16_t ps_get_cw_fpu (void);
uint16_t ps_get_sw_fpu (void);
uint16_t ps_clear_fpu (void);                             // the status word, then clears the exception flags
uint16_t ipp_set_rcpc_fpu (uint16_t value, uint16_t mask);
void ipp_set_cw_fpu (uint16_t value);

/** Reads the x87 control word in the encoding of velmora::fpu87, replaces the bits of
    mask with those of value, writes it back and returns the new encoded word. */
uint32_t ipp_control87 (uint32_t value, uint32_t mask);
uint32_t ipp_status87 (void);                            // the exception flags, encoded
uint32_t ipp_clear87 (void);                             // as ipp_status87, then clears them

int ipp_isnan (double x);
int ipp_finite (double x);

}
