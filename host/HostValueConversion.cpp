#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"

#include <cmath>

int32_t ConvertFloatToDigiValue(int32_t index, float value)
{
    const auto mx = static_cast<float>(getParameterMaxValue(index));
    const auto mn = static_cast<float>(getParameterMinValue(index));
    // An empty range would give t = 0 / 0 below, and converting NaN to an integer is undefined.
    if (mx == mn) {
        return INT32_MIN;
    }
    // The negated comparisons send NaN to the upper end. An inverted range clamps to the
    // same interval with its ends swapped.
    const float upper = mx > mn ? mx : mn;
    const float lower = mx > mn ? mn : mx;
    if (!(value <= upper)) {
        value = upper;
    } else if (!(value >= lower)) {
        value = lower;
    }
    // t in [0, 1] spans the 2^32 - 1 steps from -2^31 to 2^31 - 1; + 0.5 and floor round to
    // the nearest step, so the result always fits.
    const float t = (value - mn) / (mx - mn);
    const double r = std::floor(static_cast<double>(t) * 4294967295.0 - 2147483648.0 + 0.5);
    return static_cast<int32_t>(r);
}

float ConvertDigiToFloatValue(int32_t index, int32_t hostValue)
{
    const auto mx = static_cast<float>(getParameterMaxValue(index));
    const auto mn = static_cast<float>(getParameterMinValue(index));
    // The host value goes through a float first, as the library's continuous value does.
    const auto t = static_cast<float>(
        (static_cast<double>(static_cast<float>(hostValue)) + 2147483648.0) / 4294967295.0);
    const float span = mx - mn;
    const float offset = t * span;
    return mn + offset;
}
