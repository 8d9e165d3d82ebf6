#include "engine/LookaheadRing.h"

#include <gtest/gtest.h>

namespace velmora::test
{
namespace
{

void fillNodes (LookaheadRing& ring, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        ring[i].bandLeft[1] = ring[i].detectRight[2] = 3.0;
}

bool nodesAreSilent (LookaheadRing& ring, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (ring[i].bandLeft[1] != 0.0 || ring[i].detectRight[2] != 0.0)
            return false;

    return true;
}

TEST (LookaheadRing, ClearSilencesEveryNode)
{
    LookaheadRing ring;
    ring.setActiveLength (8);
    fillNodes (ring, ring.size());

    ring.clear();

    EXPECT_TRUE (nodesAreSilent (ring, ring.size()));
}

/** Taking up a new length starts it from silence, even where the nodes of a longer
    length were written before; a length beyond the allocation is held to it. */
TEST (LookaheadRing, ANewActiveLengthStartsSilentWithinTheOneAllocation)
{
    LookaheadRing ring;
    ring.setActiveLength (LookaheadRing::maxNodes);
    fillNodes (ring, LookaheadRing::maxNodes);

    ring.setActiveLength (128);
    EXPECT_EQ (ring.size(), 128u);
    EXPECT_TRUE (nodesAreSilent (ring, LookaheadRing::maxNodes));

    ring.setActiveLength (100000);
    EXPECT_EQ (ring.size(), LookaheadRing::maxNodes);
    EXPECT_EQ (LookaheadRing::maxNodes, 64u * 8u);
}

} // namespace
} // namespace velmora::test
