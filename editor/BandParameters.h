/*
 * Maps a band number (0 to 2) to the host parameter indices of its fifteen controls, so
 * band-generic editor code can find them by band; the assertion ties the high band's last fields
 * to their enumerators.
 */
#pragma once

#include "processor/ParameterModel.h"

namespace velmora
{

/** The parameter indices of one band's controls; band 0 is the low band. */
struct BandParameters
{
    int ratio, threshold, knee1, knee2, attack, release, autoAttack, autoRelease;
    int makeup, mode, style, solo, enable, link, grScale;

    static constexpr BandParameters of (int band) noexcept
    {
        // The knee enumerators step by two per band, so the assertion's fxKnee21 + 4 equals
        // fxKnee23; every other field steps by one.
        return { fxRatio1 + band, fxThreshold1 + band, fxKnee11 + 2 * band, fxKnee21 + 2 * band,
                 fxAttack1 + band, fxRelease1 + band, fxAutoAttack1 + band, fxAutoRelease1 + band,
                 fxVolGainBand1 + band, fxMode1 + band, fxStyle1 + band, fxSolo1 + band,
                 fxEna1 + band, fxLink1 + band, fxGR1 + band };
    }
};

static_assert (BandParameters::of (2).knee2 == fxKnee23 && BandParameters::of (2).grScale == fxGR3,
               "the band parameters follow the host order");

} // namespace velmora
