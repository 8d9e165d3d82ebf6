#pragma once

namespace velmora
{

/** A left and a right value processed together: the same arithmetic runs on both
    lanes in one vector register, with the same results as two scalar runs. */
using StereoValue = double __attribute__ ((vector_size (16)));

/** Two stereo values side by side (lanes 0-1 and 2-3), for two filters that run
    together: one 256-bit register with AVX, two 128-bit ones without, with the same
    results either way. For values in registers only: functions take and give it by
    reference (by value its calling convention would differ between the builds with
    and without AVX), and stored state is kept as plain doubles, so that holding it
    does not raise the alignment of the engine's objects. */
using StereoPair = double __attribute__ ((vector_size (32)));

inline StereoValue makeStereo (double left, double right) noexcept
{
    return StereoValue { left, right };
}

inline void setStereoPair (StereoPair& pair, StereoValue first, StereoValue second) noexcept
{
    pair = StereoPair { first[0], first[1], second[0], second[1] };
}

inline StereoValue firstOf (const StereoPair& p) noexcept  { return StereoValue { p[0], p[1] }; }
inline StereoValue secondOf (const StereoPair& p) noexcept { return StereoValue { p[2], p[3] }; }

} // namespace velmora
