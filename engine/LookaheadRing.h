#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace velmora
{

/** One slot of the lookahead delay: the band samples waiting in it and the detector
    values stored with them, per band. */
struct DelayNode
{
    std::array<double, 3> bandLeft {};
    std::array<double, 3> bandRight {};
    std::array<double, 3> detectLeft {};
    std::array<double, 3> detectRight {};
};

/** The lookahead delay: a fixed number of nodes walked in a circle, one per
    oversampled sample. */
class LookaheadRing
{
public:
    explicit LookaheadRing (size_t nodeCount);

    size_t size() const noexcept            { return nodes.size(); }
    DelayNode& operator[] (size_t i) noexcept { return nodes[i]; }

    /** Silences every node (for a fresh start after the host prepares). */
    void clear() noexcept;

private:
    friend class LookaheadRingExchange;

    std::vector<DelayNode> nodes;
    LookaheadRing* nextReleased = nullptr;
};

/** Hands rebuilt rings from the message thread to the audio thread and the rings the
    audio thread has let go back for freeing, without locks.

    The message thread offers a new ring; the audio thread adopts the offered ring when
    it starts a block and releases the ring it used before. Only the message thread
    frees rings, and only rings no other thread can reach any more: those the audio
    thread has released, or an offered ring it never took, which the next offer or the
    destructor takes back with the same atomic exchange the audio thread would have
    used. The audio thread never allocates, frees, locks or waits here.
*/
class LookaheadRingExchange
{
public:
    LookaheadRingExchange() = default;
    ~LookaheadRingExchange();

    LookaheadRingExchange (const LookaheadRingExchange&) = delete;
    LookaheadRingExchange& operator= (const LookaheadRingExchange&) = delete;

    /** Message thread: frees every released ring, then offers this one in place of an
        offered ring that was never taken (which is freed). */
    void offer (std::unique_ptr<LookaheadRing> ring);

    /** Audio thread: takes the offered ring if it has the expected size, releasing the
        one used so far, and returns the ring to use (null before the first offer). A
        ring of another size stays offered until a matching one replaces it. */
    LookaheadRing* adopt (size_t expectedSize) noexcept;

    /** Audio thread: the ring adopted last. */
    LookaheadRing* getActive() const noexcept { return active; }

    /** Message thread: frees the rings the audio thread has released. */
    void freeReleasedRings() noexcept;

private:
    void release (LookaheadRing* ring) noexcept;

    std::atomic<LookaheadRing*> offered { nullptr };
    std::atomic<LookaheadRing*> released { nullptr };
    LookaheadRing* active = nullptr;
};

} // namespace velmora
