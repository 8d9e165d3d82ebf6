#pragma once

#include <cstdint>

namespace velmora
{

/** A four-character code as a big-endian 32-bit value: the first character lands in
    the most significant byte ('KDRQ' -> 0x4B445251). */
constexpr uint32_t fourCharCode (const char (&code)[5]) noexcept
{
    return (static_cast<uint32_t> (static_cast<unsigned char> (code[0])) << 24)
         | (static_cast<uint32_t> (static_cast<unsigned char> (code[1])) << 16)
         | (static_cast<uint32_t> (static_cast<unsigned char> (code[2])) << 8)
         |  static_cast<uint32_t> (static_cast<unsigned char> (code[3]));
}

static_assert (fourCharCode ("KDRQ") == 1262768721u, "the state element is named after this value");

} // namespace velmora
