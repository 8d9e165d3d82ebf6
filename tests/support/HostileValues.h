#pragma once

#include "engine/EngineParameters.h"

#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

namespace velmora::test
{

/** Values far outside every parameter's range (NaN, infinities, the ends of the integer
    range, crossed crossovers ...), as unit values by parameter index. The engine test
    writes them into the parameters; the processor test brings the finite ones in
    through a restored state, the only way a state can carry them. */
struct HostileValues
{
    const char* name;
    std::vector<std::pair<int, double>> unitValues;
};

inline std::ostream& operator<< (std::ostream& os, const HostileValues& c) { return os << c.name; }

/** The one table of hostile settings. */
const std::vector<HostileValues>& hostileValueCases();

/** Every test of hostile values feeds this and holds the output to this bound: loud
    sine, silence, then a full-scale square burst, so every envelope rises, holds and
    falls. Three bands at the greatest boost the engine allows (+18 dB of makeup,
    mid/side doubling, +18 dB of output gain) plus filter overshoot stay far below the
    bound. */
std::vector<float> makeHostileTestSignal (double sampleRate, size_t length);
constexpr float hostileOutputBound = 1.0e6f;

/** The index of the first sample that is not finite or beyond the bound; -1 if none. */
long findOutOfBoundSample (const std::vector<float>& samples);

} // namespace velmora::test
