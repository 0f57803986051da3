/*
 * Converts control values between plain units and the signed 32-bit host range, and builds control
 * changes from text. plainAssignment splits its argument and passes both halves to plainChange,
 * which finds the control, checks that the parameter table covers it and maps the parsed number
 * with hostValueOf. plainValueOf runs the same linear mapping backwards, in float precision.
 */
#include "PlainValues.h"

#include "HostError.h"

#include "core/ParameterTable.h"

#include <cmath>

bool describesControl(int32_t index)
{
    return index >= 1 && index <= kNumParameters;
}

int32_t hostValueOf(int32_t index, double plain)
{
    // t in floats, then t * (2^32 - 1) - 2^31 rounded: the plug-in's own mapping.
    const auto low = float(getParameterMinValue(index - 1));
    const auto high = float(getParameterMaxValue(index - 1));
    const float t = (float(plain) - low) / (high - low);
    // Adding 0.5 before the floor rounds to nearest: t = 0 gives -2147483648, t = 0.5 gives 0 and
    // t = 1 gives 2147483647. The next line clamps whatever lies past either end before the cast.
    const double r = std::floor(double(t) * 4294967295.0 - 2147483648.0 + 0.5);
    return r >= 2147483647.0 ? INT32_MAX : r <= -2147483648.0 ? INT32_MIN : int32_t(r);
}

double plainValueOf(int32_t index, int32_t hostValue)
{
    const auto low = float(getParameterMinValue(index - 1));
    const auto high = float(getParameterMaxValue(index - 1));
    const auto t = float((double(float(hostValue)) + 2147483648.0) / 4294967295.0);
    return double(low + t * (high - low));
}

ControlChange plainChange(const HostInstance& instance, const std::string& name,
                          const std::string& valueText)
{
    try {
        const ControlDescription& control =
            findControl(instance.controls(), name, instance.infoCommand());
        if (!describesControl(control.number)) {
            throw HostError("control '" + control.name +
                            "' has no plain-value range known to this host");
        }
        return {control.number, hostValueOf(control.number, parsePlainValue(control, valueText))};
    } catch (const PlainValueError& error) {
        throw HostError(error.message());
    }
}

ControlChange plainAssignment(const HostInstance& instance, const std::string& assignment)
{
    // The first equals sign splits, so a value may hold further ones but a name cannot.
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
        throw HostError("--set takes NAME=VALUE; got '" + assignment + "'");
    }
    return plainChange(instance, assignment.substr(0, equals), assignment.substr(equals + 1));
}
