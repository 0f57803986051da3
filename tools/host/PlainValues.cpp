#include "PlainValues.h"

#include "HostError.h"

#include "core/ParameterTable.h"

#include <cmath>
#include <cstdio>

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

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
    const std::string control = trimmed(name);
    const int32_t index = instance.findControl(control);
    if (index == 0) {
        throw HostError("the plug-in has no control named '" + control + "'");
    }
    if (!describesControl(index)) {
        throw HostError("control '" + control + "' has no plain-value range known to this host");
    }
    const std::string text = trimmed(valueText);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        throw HostError("'" + text + "' is not a number (value of '" + control + "')");
    }
    const double low = getParameterMinValue(index - 1);
    const double high = getParameterMaxValue(index - 1);
    if (value < low || value > high) {
        throw HostError("value " + text + " of '" + control + "' lies outside its range " +
                        number(low) + " to " + number(high));
    }
    return {index, hostValueOf(index, value)};
}

ControlChange plainAssignment(const HostInstance& instance, const std::string& assignment)
{
    const auto equals = assignment.find('=');
    if (equals == std::string::npos) {
        throw HostError("--set takes NAME=VALUE; got '" + assignment + "'");
    }
    return plainChange(instance, assignment.substr(0, equals), assignment.substr(equals + 1));
}
