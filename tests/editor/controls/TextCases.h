#pragma once

#include <ostream>

namespace velmora::test
{

/** One row of a text-reading table: what the user types and the value it must give. */
struct ReadCase
{
    const char* typed;
    double value;
};

inline void PrintTo (const ReadCase& c, std::ostream* os) { *os << '"' << c.typed << "\" -> " << c.value; }

} // namespace velmora::test
