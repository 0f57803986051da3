#pragma once

#include <cstdint>

// The host control value: a signed 32-bit integer spanning a parameter's plain range
// linearly, -2147483648 for the minimum and 2147483647 for the maximum (ParameterTable.h).
// Every path between the host and the rest of the plug-in converts through these two.
// [any thread] pure functions of their arguments and the parameter table; never allocate.

// The host value of plain value `value` of parameter `index`. Values outside the range are
// clamped to it and NaN gives the maximum. An index without a range (minimum equal to
// maximum: no such parameter) gives -2147483648.
int32_t ConvertFloatToDigiValue(int32_t index, float value);

// The plain value of host value `hostValue` of parameter `index`, always within the range.
// Not an exact inverse: 1000 Hz on kMidFrequency comes back as 1000.00006103515625, which
// then converts to the same host value again.
float ConvertDigiToFloatValue(int32_t index, int32_t hostValue);
