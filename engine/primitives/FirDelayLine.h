#pragma once

namespace velmora
{

/** Stores a sample into a doubled FIR delay line and advances its index, exactly as
    ippsFIROne_Direct_32f does before it forms its sum. Callers that need no output for
    a sample use this to keep the history.

    The line holds 2 * tapsLen values; index is in 0 .. tapsLen - 1 and names the slot
    of the next sample. Each sample goes to index and index + tapsLen, so the tapsLen
    most recent samples always lie contiguously, oldest first, from the new index on.
*/
template <typename Sample>
inline void pushIntoDelayLine (Sample sample, Sample* line, int tapsLen, int& index) noexcept
{
    line[index] = sample;
    line[index + tapsLen] = sample;

    if (++index >= tapsLen)
        index = 0;
}

} // namespace velmora
