// Stand-in helper for the four-character codes of the Digidesign Plug-In Library (not
// available here): multi-character literals are implementation-defined, so codes are built
// with this instead.
#pragma once

#include <cstdint>

namespace pluginlib {

// 'Brtl' == fourCharCode("Brtl"): the first character is the most significant byte.
constexpr uint32_t fourCharCode(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

static_assert(fourCharCode("elck") == 0x656C636Bu);

} // namespace pluginlib
