#pragma once

namespace velmora
{

/** A left and a right value processed together: the same arithmetic runs on both
    lanes in one vector register, with the same results as two scalar runs. */
using StereoValue = double __attribute__ ((vector_size (16)));

inline StereoValue makeStereo (double left, double right) noexcept
{
    return StereoValue { left, right };
}

} // namespace velmora
