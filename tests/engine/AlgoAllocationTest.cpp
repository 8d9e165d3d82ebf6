#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
    /** Counts the calls to the global allocation functions made by this thread while
        counting is on; the rest of the program allocates as usual. */
    thread_local bool countingThisThread = false;
    std::atomic<int> allocations { 0 };
    std::atomic<int> deallocations { 0 };

    void* allocate (std::size_t size)
    {
        if (countingThisThread)
            ++allocations;

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (countingThisThread)
            ++allocations;

        const auto a = static_cast<std::size_t> (alignment);
        if (auto* p = std::aligned_alloc (a, (size + a - 1) / a * a))
            return p;

        throw std::bad_alloc();
    }

    void deallocate (void* p) noexcept
    {
        if (countingThisThread && p != nullptr)
            ++deallocations;

        std::free (p);
    }
} // namespace

void* operator new (std::size_t size)                                   { return allocate (size); }
void* operator new[] (std::size_t size)                                 { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a)               { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)             { return allocateAligned (size, a); }
void operator delete (void* p) noexcept                                 { deallocate (p); }
void operator delete[] (void* p) noexcept                               { deallocate (p); }
void operator delete (void* p, std::size_t) noexcept                    { deallocate (p); }
void operator delete[] (void* p, std::size_t) noexcept                  { deallocate (p); }
void operator delete (void* p, std::align_val_t) noexcept               { deallocate (p); }
void operator delete[] (void* p, std::align_val_t) noexcept             { deallocate (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept  { deallocate (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { deallocate (p); }

namespace velmora::test
{
namespace
{

class CountingAllocations
{
public:
    CountingAllocations()  { allocations = 0; deallocations = 0; countingThisThread = true; }
    ~CountingAllocations() { countingThisThread = false; }
};

/** Processing allocates and frees nothing: not in steady state, not while taking over
    a new oversampling set-up with its new lookahead ring, not when bypassed. */
TEST (AlgoAllocation, ProcessingNeitherAllocatesNorFrees)
{
    EngineRig rig (44100.0);
    for (int b = 0; b < 3; ++b)
        rig.setBandCompressing (b, 4.0, -30.0);
    rig.parameters.autoAttack[0] = true;
    rig.parameters.autoRelease[1] = true;
    rig.parameters.compressorStyle[2] = feedbackStyle;
    rig.parameters.bandEnable[1] = bandModeM;
    rig.prepare();

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    const auto sine = makeSine (440.0, 0.9, 44100.0, 256);

    for (const auto setting : { upsamplingOff, upsampling2x, upsampling4x, upsampling8x, upsamplingAuto })
    {
        // The message thread builds the new set-up; the audio thread only takes it over.
        rig.parameters.setNormalisedValue (fxUpsampling, static_cast<float> (setting) * 0.25f);
        rig.algo->timerCallback();

        for (int block = 0; block < 8; ++block)
        {
            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, sine.data(), 256);

            const CountingAllocations counting;
            rig.algo->processBlock (buffer, midi, block == 5);
            EXPECT_EQ (allocations.load(), 0) << "oversampling setting " << setting << ", block " << block;
            EXPECT_EQ (deallocations.load(), 0) << "oversampling setting " << setting << ", block " << block;
        }
    }

    EXPECT_GT (rig.parameters.meterValues[meterGainReductionLeft1].load(), 0.0f) << "the bands compressed";
}

TEST (AlgoAllocation, TheCounterSeesAllocationsOfTheCountingThread)
{
    const CountingAllocations counting;
    auto vector = std::make_unique<std::vector<int>> (100);
    vector.reset();

    EXPECT_EQ (allocations.load(), 2);
    EXPECT_EQ (deallocations.load(), 2);
}

} // namespace
} // namespace velmora::test
