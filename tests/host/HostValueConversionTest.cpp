// The host control value and its two conversions.
#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The ends are compared exactly, in both directions and for every parameter. A rounding error at
// either end would keep a control from reaching its limit or push it past the 32-bit range.
TEST(HostValueConversion, EveryRangeSpansTheWholeHostRange)
{
    for (int32_t p = 0; p < kNumParameters; ++p) {
        const auto mn = static_cast<float>(getParameterMinValue(p));
        const auto mx = static_cast<float>(getParameterMaxValue(p));
        EXPECT_EQ(ConvertFloatToDigiValue(p, mn), INT32_MIN) << getParameterName(p);
        EXPECT_EQ(ConvertFloatToDigiValue(p, mx), INT32_MAX) << getParameterName(p);
        EXPECT_EQ(ConvertDigiToFloatValue(p, INT32_MIN), mn) << getParameterName(p);
        EXPECT_EQ(ConvertDigiToFloatValue(p, INT32_MAX), mx) << getParameterName(p);
    }
}

// Checks single values against fixed numbers, including input outside the range. Too high,
// infinite and NaN values all give the top of the host range, and an index without a parameter
// gives the bottom whatever the plain value is.
TEST(HostValueConversion, PlainValuesGiveTheseHostValues)
{
    struct Case
    {
        const char* what;
        int32_t index;
        float plain;
        int32_t host;
    };
    // 3 dB lies three quarters of the way from -6 to 6, and three quarters of the 32-bit span ends
    // one below 2^30, at 1073741823.
    const Case cases[] = {
        {"Low Type 0.5, the middle", kLowType, 0.5f, 0},
        {"0 dB, the middle", kMicREightGain, 0.0f, 0},
        {"omni model 1, the middle", kMicOmniType, 1.0f, 0},
        {"solo 3, the middle", kSoloState, 3.0f, 0},
        {"Low Frequency 50 Hz", kLowFrequency, 50.0f, -536870912},
        {"3 dB", kMicLOmniGain, 3.0f, 1073741823},
        {"7 dB, above the range", kMicLOmniGain, 7.0f, INT32_MAX},
        {"-7 dB, below the range", kMicLOmniGain, -7.0f, INT32_MIN},
        {"NaN", kMicLOmniGain, std::nanf(""), INT32_MAX},
        {"infinity", kHighFrequency, INFINITY, INT32_MAX},
        {"no parameter 14: no range", 14, 0.0f, INT32_MIN},
        {"no parameter -1: no range", -1, 5.0f, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertFloatToDigiValue(c.index, c.plain), c.host) << c.what;
    }
}

// Converts plain to host, back to plain, and to host again. The float in the middle cannot hold
// every host value, so the second host value may be lower than the first.
TEST(HostValueConversion, RoundTripsComeBackAsThePartsSay)
{
    struct Case
    {
        const char* what;
        int32_t index;
        float plain;
        float back;         // the plain value of the first host value
        int32_t secondLoss; // how much lower the second host value is
    };
    // 1000 Hz comes back one float step higher, yet gives the same host value again. Type 0.1
    // comes back one float step lower, which is 2^-27; over a host span of 2^32 for a range of 1
    // that makes 32 host steps.
    const Case cases[] = {
        {"1000 Hz, then stable", kMidFrequency, 1000.0f, 1000.00006103515625f, 0},
        {"10000 Hz exactly", kHighFrequency, 10000.0f, 10000.0f, 0},
        {"3 dB exactly", kMicLOmniGain, 3.0f, 3.0f, 0},
        {"Type 0.5 exactly", kMidType, 0.5f, 0.5f, 0},
        {"Type 1 exactly", kHighType, 1.0f, 1.0f, 0},
        {"Type 0.1 drifts", kLowType, 0.1f, 0.099999994f, 32},
    };
    for (const Case& c : cases) {
        const int32_t first = ConvertFloatToDigiValue(c.index, c.plain);
        const float back = ConvertDigiToFloatValue(c.index, first);
        EXPECT_EQ(back, c.back) << c.what;
        // The difference is first minus second, so a positive loss means that the value sank on
        // the second pass.
        EXPECT_EQ(first - ConvertFloatToDigiValue(c.index, back), c.secondLoss) << c.what;
    }
}

} // namespace
