#pragma once

#include "engine/EngineParameters.h"
#include "engine/EngineSettings.h"

#include <array>
#include <cstddef>
#include <vector>

namespace velmora
{

/** One slot of the lookahead delay: the band samples waiting in it and the detector
    values stored with them, per band. */
struct DelayNode
{
    std::array<double, numBands> bandLeft {};
    std::array<double, numBands> bandRight {};
    std::array<double, numBands> detectLeft {};
    std::array<double, numBands> detectRight {};
};

/** The lookahead delay: nodes walked in a circle, one per oversampled sample.

    Allocated once for the longest lookahead (64 host samples at 8x); the audio thread
    changes only how many of its nodes are in use, so it never allocates or frees.
*/
class LookaheadRing
{
public:
    static constexpr size_t maxNodes = EngineSettings::maxRingSize;

    LookaheadRing();

    /** Nodes in use. */
    size_t size() const noexcept               { return activeLength; }
    DelayNode& operator[] (size_t i) noexcept  { return nodes[i]; }

    /** Uses the first length nodes (at most maxNodes), all silenced. */
    void setActiveLength (size_t length) noexcept;

    /** Silences every node (for a fresh start after the host prepares). */
    void clear() noexcept;

private:
    std::vector<DelayNode> nodes;
    size_t activeLength = 0;
};

} // namespace velmora
