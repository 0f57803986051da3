/*
 * Copies single floats between memory and a chunk's stored words through their bit patterns, and
 * turns a stored word into a usable parameter value. Reading and writing share one byte-order step
 * that undoes itself, so a written value reads back with the same bits.
 */
#include "host/SettingsWords.h"

#include "core/ParameterTable.h"
#include "core/ValueHelpers.h"

#include <cmath>
#include <cstring>

namespace {

// Swaps the four bytes end for end: 0x3F800000, the bits of 1.0f, becomes 0x0000803F.
uint32_t reversed(uint32_t bits)
{
    return (bits >> 24) | ((bits >> 8) & 0xFF00u) | ((bits << 8) & 0xFF0000u) | (bits << 24);
}

// The stored bits of a float: little-endian whatever the machine.
uint32_t littleEndian(uint32_t bits)
{
    return IsBigEndian() ? reversed(bits) : bits;
}

} // namespace

float readSettingsWord(const SFicPlugInChunk& chunk, int32_t word)
{
    uint32_t bits;
    std::memcpy(&bits, chunkBody(&chunk) + 4 * word, sizeof bits);
    bits = littleEndian(bits);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void writeSettingsWord(SFicPlugInChunk& chunk, int32_t word, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = littleEndian(bits);
    std::memcpy(chunkBody(&chunk) + 4 * word, &bits, sizeof bits);
}

float storedParameterValue(int32_t index, float word)
{
    // Tested first because fmax and fmin drop a NaN operand, which would turn NaN into the minimum
    // instead of the default.
    if (std::isnan(word)) {
        return static_cast<float>(getParameterDefaultValue(index));
    }
    const auto lowest = static_cast<float>(getParameterMinValue(index));
    const auto highest = static_cast<float>(getParameterMaxValue(index));
    return std::fmin(std::fmax(word, lowest), highest);
}
