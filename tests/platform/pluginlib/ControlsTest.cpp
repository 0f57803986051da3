// Host controls: their description, the linear-gain mapping, display text and index checks.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/CPluginControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace toy {
namespace {

const UnitPrefix* const first = &cStandardPrefixDictionary[0];
// Points at the last usable prefix, not one past it.
const UnitPrefix* const last = &cStandardPrefixDictionary[5];

// A control whose range is as wide as the host's 32-bit range, so one host step equals 1.
CPluginControl_LinearGain fullRange(double defaultValue = 0)
{
    return CPluginControl_LinearGain(0, "g", -2147483648.0, 2147483647.0, 0.1, defaultValue, true,
                                     first, last);
}

TEST(Controls, ThePrefixDictionaryRunsFromNoPrefixToPeta)
{
    const char* texts[] = {"", "k", "M", "G", "T", "P"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(cStandardPrefixDictionary[i].text, texts[i]);
        // Exact comparison works because even the largest factor, 10^15, is below 2^53 and fits a
        // double without rounding.
        EXPECT_EQ(cStandardPrefixDictionary[i].factor, std::pow(10.0, 3 * i));
    }
}

TEST(Controls, OverTheWhole32BitRangeTheContinuousValueIsTheHostValue)
{
    const CPluginControl_LinearGain gain = fullRange();
    // A double holds every 32-bit integer exactly, so both directions are compared without a
    // tolerance, at the ends of the range as well.
    for (int32_t v : {INT32_MIN, INT32_MIN + 1, -536870912, -1, 0, 1, 1073741823, INT32_MAX}) {
        EXPECT_EQ(gain.continuousFromValue(v), double(v)) << v;
        EXPECT_EQ(gain.valueFromContinuous(double(v)), v) << v;
    }
    // The default value is also the value a new control starts with.
    EXPECT_EQ(fullRange(-536870912.0).GetContinuous(), -536870912.0);
}

TEST(Controls, ANarrowRangeMapsLinearlyAndClamps)
{
    const CPluginControl_LinearGain mix(2, "Mix", 0, 1, 0.01, 0.5, true, first, last);
    struct Case
    {
        double continuous;
        int32_t host;
    };
    // A value is scaled to 0 through 2^32 - 1, rounded and then shifted down by 2^31: 1.0 gives
    // 4294967295 - 2147483648 = INT32_MAX. Not-a-number gets the minimum, because converting it to
    // an integer is undefined in C++.
    const Case cases[] = {
        {0.0, INT32_MIN},
        {1.0, INT32_MAX},
        {0.5, 0}, // 0.5 * (2^32 - 1) rounds up to 2^31
        {-5.0, INT32_MIN},
        {7.0, INT32_MAX},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
        {std::nan(""), INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mix.valueFromContinuous(c.continuous), c.host) << c.continuous;
    EXPECT_EQ(mix.GetDefaultValue(), 0);
    EXPECT_EQ(mix.continuousFromValue(INT32_MIN), 0.0);
    EXPECT_EQ(mix.continuousFromValue(INT32_MAX), 1.0);
}

TEST(Controls, BadRangesAndDefaultsThrow)
{
    // Each row is minimum, maximum and default: an empty range, a reversed one, a bound and a
    // default that are not numbers, and an infinite maximum.
    const double nan = std::nan("");
    const double bad[][3] = {{1, 1, 1},
                             {2, 1, 1.5},
                             {0, nan, 0},
                             {0, 1, nan},
                             {0, std::numeric_limits<double>::infinity(), 0}};
    for (const auto& b : bad)
        EXPECT_THROW(CPluginControl_LinearGain(0, "g", b[0], b[1], 1, b[2], true, first, last),
                     CDAEError)
            << b[0] << " " << b[1] << " " << b[2];
    EXPECT_THROW(CPluginControl_Discrete(0, "d", 3, 2, 2, true), CDAEError);
}

TEST(Controls, DisplayTextTellsEveryValueApart)
{
    const CPluginControl_LinearGain gain = fullRange();
    EXPECT_EQ(gain.displayText(0), "0 dB");
    EXPECT_EQ(gain.displayText(-536870912), "-536870912 dB");
    EXPECT_NE(gain.displayText(INT32_MAX), gain.displayText(INT32_MAX - 1));
    const CPluginControl_LinearGain mix(2, "Mix", 0, 1, 0.01, 0.5, true, first, last);
    // One host step in Mix is about 2.3e-10, so the text needs around ten decimals; with six, both
    // values would read 0.5.
    EXPECT_NE(mix.displayText(0), mix.displayText(1));
    EXPECT_EQ(CPluginControl_Discrete(0, "d", 0, 3, 1, true).displayText(2), "2");
}

TEST(Controls, TheHostSeesEachControlAsDefined)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    int32_t count = 0;
    ASSERT_EQ(host.table().getControlCount(instance, &count), 0);
    EXPECT_EQ(count, 4);

    PlugInControlInfo info{};
    // Controls are counted from 1, so the last of the four has index 4.
    ASSERT_EQ(host.table().getControlInfo(instance, 1, &info), 0);
    EXPECT_EQ(info.controlID, levelID);
    EXPECT_STREQ(info.name, "Level");
    EXPECT_EQ(info.minimum, -2147483648.0);
    EXPECT_EQ(info.maximum, 2147483647.0);
    EXPECT_EQ(info.step, 0.1);
    EXPECT_EQ(info.defaultValue, -536870912);
    EXPECT_EQ(info.isContinuous, 1);
    EXPECT_EQ(info.isAutomatable, 1);
    EXPECT_EQ(host.value(1), -536870912);

    ASSERT_EQ(host.table().getControlInfo(instance, 4, &info), 0);
    EXPECT_STREQ(info.name, "Mode");
    EXPECT_EQ(info.minimum, 0);
    EXPECT_EQ(info.maximum, 3);
    EXPECT_EQ(info.defaultValue, 1);
    EXPECT_EQ(info.isContinuous, 0);
    EXPECT_EQ(info.isAutomatable, 0);

    // A discrete control keeps to its range.
    ASSERT_EQ(host.table().setControlValue(instance, 4, 9), 0);
    EXPECT_EQ(host.value(4), 3);
}

TEST(Controls, InvalidIndicesAreRefused)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    int32_t value = 0;
    PlugInControlInfo info{};
    // The neighbours of the valid range 1 to 4, a negative index, and INT32_MIN, where subtracting
    // 1 to get a zero-based index would overflow.
    for (int32_t index : {0, 5, -1, INT32_MIN}) {
        EXPECT_EQ(host.table().getControlValue(instance, index, &value), kPlugInInvalidIndex);
        EXPECT_EQ(host.table().setControlValue(instance, index, 1), kPlugInInvalidIndex);
        EXPECT_EQ(host.table().getControlInfo(instance, index, &info), kPlugInInvalidIndex);
        EXPECT_THROW(toy().lastProcess->GetControl(index), CDAEError);
        EXPECT_EQ(toy().lastProcess->SetControlValue(index, 1), kPlugInInvalidIndex);
        // The plug-in's own queries answer 0 with the value 0.
        value = 7;
        // The 7 set beforehand shows that the 0 is really written and not just left over.
        EXPECT_EQ(toy().lastProcess->GetControlValue(index, &value), 0);
        EXPECT_EQ(value, 0);
        value = 7;
        EXPECT_EQ(toy().lastProcess->GetControlDefaultValue(index, &value), 0);
        EXPECT_EQ(value, 0);
    }
    // Every refused index was stopped before the algorithm or the graphics were called.
    EXPECT_TRUE(toy().calls.empty());
}

TEST(Controls, ControlTextIsCutToTheHostsBuffer)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    char text[32];
    // The text is made for the value passed in; the control itself still has its default.
    ASSERT_EQ(host.table().getControlText(instance, 1, 1073741823, text, sizeof text), 0);
    EXPECT_STREQ(text, "1073741823 dB");
    // Five bytes hold four characters and the terminator. The cut text is written even though the
    // call reports an error.
    EXPECT_EQ(host.table().getControlText(instance, 1, 1073741823, text, 5), kPlugInBadArgument);
    EXPECT_STREQ(text, "1073");
    // With no room for even a terminator, the size is refused.
    EXPECT_EQ(host.table().getControlText(instance, 1, 0, text, 0), kPlugInBadArgument);
}

} // namespace
} // namespace toy
