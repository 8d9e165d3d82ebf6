#include "AllocationCounter.h"

#include "engine/LookaheadRing.h"

#include <gtest/gtest.h>

namespace velmora::test
{
namespace
{

/** A ring and the block of nodes it owns: two deallocations when it is freed. */
constexpr int deallocationsPerRing = 2;

TEST (LookaheadRingExchange, TheAudioSideTakesAnOfferedRingOfTheExpectedSizeOnly)
{
    LookaheadRingExchange exchange;
    EXPECT_EQ (exchange.adopt (64), nullptr) << "nothing offered yet";

    exchange.offer (std::make_unique<LookaheadRing> (128));
    EXPECT_EQ (exchange.adopt (64), nullptr) << "a ring of another size waits";

    auto* ring = exchange.adopt (128);
    ASSERT_NE (ring, nullptr);
    EXPECT_EQ (ring->size(), 128u);
    EXPECT_EQ (exchange.adopt (128), ring) << "taken once, kept";
}

/** Rings are freed by the message side only, and only once nobody can use them. */
TEST (LookaheadRingExchange, FreesRingsOnlyWhenTheAudioSideCannotReachThem)
{
    LookaheadRingExchange exchange;
    exchange.offer (std::make_unique<LookaheadRing> (64));
    exchange.adopt (64);

    {
        // A ring offered and never taken (no audio ran) is freed by the next offer.
        exchange.offer (std::make_unique<LookaheadRing> (128));
        const CountingAllocations counting;
        exchange.offer (std::make_unique<LookaheadRing> (256));
        EXPECT_EQ (counting.getDeallocations(), deallocationsPerRing);
    }

    {
        // Taking the new ring lets the old one go, but the audio side frees nothing.
        const CountingAllocations counting;
        EXPECT_EQ (exchange.adopt (256)->size(), 256u);
        EXPECT_EQ (counting.getAllocations(), 0);
        EXPECT_EQ (counting.getDeallocations(), 0);
    }

    {
        // The ring let go at the first switch is freed at the second.
        exchange.offer (std::make_unique<LookaheadRing> (64));
        const CountingAllocations counting;
        exchange.freeReleasedRings();
        EXPECT_EQ (counting.getDeallocations(), 0) << "already freed by the offer";
    }

    {
        const CountingAllocations counting;
        exchange.adopt (64);
        exchange.freeReleasedRings();
        EXPECT_EQ (counting.getDeallocations(), deallocationsPerRing);
    }
}

TEST (LookaheadRing, ClearSilencesEveryNode)
{
    LookaheadRing ring (8);
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i].bandLeft[1] = ring[i].detectRight[2] = 3.0;

    ring.clear();

    for (size_t i = 0; i < ring.size(); ++i)
        EXPECT_EQ (ring[i].bandLeft[1] + ring[i].detectRight[2], 0.0) << i;
}

} // namespace
} // namespace velmora::test
