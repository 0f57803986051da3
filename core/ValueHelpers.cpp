/*
 * Converts between decibels and amplitude ratios, and probes the machine's byte order.
 */
#include "core/ValueHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

double db2ratio(double dB)
{
    return std::pow(10.0, dB / 20.0);
}

double ratio2db(double ratio)
{
    return std::log10(ratio) * 20.0;
}

bool IsBigEndian()
{
    const uint16_t word = 0x4321;
    unsigned char first = 0;
    std::memcpy(&first, &word, 1);
    // 0x21 is the low byte, stored first on little-endian machines.
    return first != 0x21;
}
