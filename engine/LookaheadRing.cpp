#include "engine/LookaheadRing.h"

#include <algorithm>

namespace velmora
{

LookaheadRing::LookaheadRing (size_t nodeCount)
    : nodes (nodeCount)
{
}

void LookaheadRing::clear() noexcept
{
    std::fill (nodes.begin(), nodes.end(), DelayNode {});
}

//==============================================================================
LookaheadRingExchange::~LookaheadRingExchange()
{
    freeReleasedRings();
    delete offered.exchange (nullptr, std::memory_order_acquire);
    delete active;
}

void LookaheadRingExchange::offer (std::unique_ptr<LookaheadRing> ring)
{
    freeReleasedRings();
    delete offered.exchange (ring.release(), std::memory_order_acq_rel);
}

LookaheadRing* LookaheadRingExchange::adopt (size_t expectedSize) noexcept
{
    if (offered.load (std::memory_order_relaxed) == nullptr)
        return active;

    // Owning the candidate before looking at it: the message thread may replace and
    // free an offered ring at any moment, but never one taken out by this exchange.
    auto* candidate = offered.exchange (nullptr, std::memory_order_acq_rel);

    if (candidate == nullptr)
        return active;

    if (candidate->size() != expectedSize)
    {
        LookaheadRing* nothingOffered = nullptr;

        if (! offered.compare_exchange_strong (nothingOffered, candidate, std::memory_order_acq_rel))
            release (candidate); // a newer ring arrived meanwhile; this one is stale

        return active;
    }

    if (active != nullptr)
        release (active);

    active = candidate;
    return active;
}

void LookaheadRingExchange::release (LookaheadRing* ring) noexcept
{
    ring->nextReleased = released.load (std::memory_order_relaxed);

    while (! released.compare_exchange_weak (ring->nextReleased, ring,
                                             std::memory_order_release, std::memory_order_relaxed))
    {
    }
}

void LookaheadRingExchange::freeReleasedRings() noexcept
{
    auto* ring = released.exchange (nullptr, std::memory_order_acquire);

    while (ring != nullptr)
    {
        auto* next = ring->nextReleased;
        delete ring;
        ring = next;
    }
}

} // namespace velmora
