// Stand-in for the host controls of the Digidesign Plug-In Library (not available here).
#include "pluginlib/CPluginControl.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/Status.h"

#include <cmath>
#include <cstdio>

// Keeps each control's value as a 32-bit integer within its range and maps it to a continuous
// value or a text. A continuous control spreads its own minimum and maximum linearly over the
// whole int32_t range, with hostValueOf and continuousFromValue as the two directions; a discrete
// control uses its integers directly. Constructors throw on an unusable range, whereas values set
// later are clamped.
const UnitPrefix cStandardPrefixDictionary[6] = {
    {"", 1.0}, {"k", 1e3}, {"M", 1e6}, {"G", 1e9}, {"T", 1e12}, {"P", 1e15},
};

namespace {

constexpr double hostMin = -2147483648.0;
constexpr double hostMax = 2147483647.0;
constexpr double hostSpan = 4294967295.0; // 2^32 - 1 host steps from minimum to maximum

std::string format(const char* pattern, double value)
{
    // A "%.17g" number takes at most 24 characters, so " dB" fits as well.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Dividing the span first keeps both directions exact when it is the whole 32-bit range
// (the step is 1): continuous value == host value.
double perHostStep(double minimum, double maximum)
{
    return (maximum - minimum) / hostSpan;
}

int32_t hostValueOf(double continuous, double minimum, double maximum)
{
    // Negated because NaN fails every comparison; it must not reach the integer conversion below.
    if (!(continuous > minimum)) // also NaN
        return INT32_MIN;
    if (!(continuous < maximum))
        return INT32_MAX;
    // For a range of 0 to 4294967295 the step is 1, so 10 becomes 10 - 2147483648 = -2147483638.
    const double hostValue =
        std::round((continuous - minimum) / perHostStep(minimum, maximum)) + hostMin;
    // Rounding near the ends can step past the range: clamp before converting.
    return hostValue <= hostMin ? INT32_MIN : hostValue >= hostMax ? INT32_MAX : int32_t(hostValue);
}

int32_t checkedDefault(double minimum, double maximum, double defaultContinuous)
{
    // Infinite or NaN limits are refused, but an infinite default passes and lands on the nearer
    // end of the range.
    if (!(std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum) ||
        std::isnan(defaultContinuous))
        throw CDAEError(kPlugInBadArgument);
    return hostValueOf(defaultContinuous, minimum, maximum);
}

int32_t checkedRange(int32_t minValue, int32_t maxValue)
{
    // Equal limits are allowed and give a control with a single value.
    if (minValue > maxValue)
        throw CDAEError(kPlugInBadArgument);
    return minValue;
}

} // namespace

// The range check runs inside the initialiser list, so a bad range throws before a control exists.
// The starting value is copied from the clamped member, not the parameter of the same name, which
// relies on that member being declared first.
CPluginControl::CPluginControl(uint32_t id, const char* name, int32_t minValue, int32_t maxValue,
                               int32_t defaultValue, bool automatable)
    : id(id), name(name ? name : ""), lowest(checkedRange(minValue, maxValue)), highest(maxValue),
      defaultValue(defaultValue < minValue   ? minValue
                   : defaultValue > maxValue ? maxValue
                                             : defaultValue),
      value(this->defaultValue), automatable(automatable)
{}

CPluginControl::~CPluginControl() = default;

void CPluginControl::SetValue(int32_t newValue)
{
    value = newValue < lowest ? lowest : newValue > highest ? highest : newValue;
}

// The limits stored here are in the control's own units and separate from the base's pair of the
// same names, which SetValue clamps to. The default is converted by a free function because the
// base is built before these members are set.
CPluginControl_Continuous::CPluginControl_Continuous(uint32_t id, const char* name, double minimum,
                                                     double maximum, double step,
                                                     double defaultContinuous, bool automatable)
    : CPluginControl(id, name, INT32_MIN, INT32_MAX,
                     checkedDefault(minimum, maximum, defaultContinuous), automatable),
      lowest(minimum), highest(maximum), stepSize(step)
{}

double CPluginControl_Continuous::continuousFromValue(int32_t hostValue) const
{
    // Subtracting as double avoids integer overflow; INT32_MIN gives exactly the lowest value.
    return lowest + (double(hostValue) - hostMin) * perHostStep(lowest, highest);
}

int32_t CPluginControl_Continuous::valueFromContinuous(double continuous) const
{
    return hostValueOf(continuous, lowest, highest);
}

std::string CPluginControl_Continuous::displayText(int32_t hostValue) const
{
    // 17 significant digits keep different doubles apart, which matters because
    // controlStateMatches compares these texts instead of the values.
    return format("%.17g", continuousFromValue(hostValue));
}

CPluginControl_Discrete::CPluginControl_Discrete(uint32_t id, const char* name, int32_t minimum,
                                                 int32_t maximum, int32_t defaultValue,
                                                 bool automatable)
    : CPluginControl(id, name, minimum, maximum, defaultValue, automatable)
{}

std::string CPluginControl_Discrete::displayText(int32_t hostValue) const
{
    // Shows the number as passed, without clamping it to the range.
    return std::to_string(hostValue);
}

// The prefix arguments are accepted but have no effect on the text.
CPluginControl_LinearGain::CPluginControl_LinearGain(uint32_t id, const char* name, double minimum,
                                                     double maximum, double step,
                                                     double defaultValue, bool automatable,
                                                     const UnitPrefix* /*firstPrefix*/,
                                                     const UnitPrefix* /*lastPrefix*/)
    : CPluginControl_Continuous(id, name, minimum, maximum, step, defaultValue, automatable)
{}

std::string CPluginControl_LinearGain::displayText(int32_t hostValue) const
{
    return format("%.17g dB", continuousFromValue(hostValue));
}
