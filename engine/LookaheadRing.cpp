/*
 * Allocates every node once at the largest size; a new length is only clamped to that size, and
 * every node is then silenced.
 */
#include "engine/LookaheadRing.h"

#include <algorithm>

namespace velmora
{

LookaheadRing::LookaheadRing()
    : nodes (maxNodes)
{
}

void LookaheadRing::setActiveLength (size_t length) noexcept
{
    activeLength = std::min (length, maxNodes);
    clear();
}

void LookaheadRing::clear() noexcept
{
    std::fill (nodes.begin(), nodes.end(), DelayNode {});
}

} // namespace velmora
