// Stand-in for the host controls of the Digidesign Plug-In Library (not available here): the
// control base, the continuous and discrete control bases and the linear-gain control.
//
// A control's value is a signed 32-bit host value; a process owns its controls once it has
// added them (CProcess::AddControl).
// [main thread] Everything here runs inside the host's critical section.
#pragma once

#include <cstdint>
#include <string>

// One unit prefix of a control's display text: "k" with factor 1e3, and so on.
struct UnitPrefix
{
    const char* text;
    double factor;
};

// "", "k", "M", "G", "T", "P" in this order (entries 0 to 5): factors 1 to 1e15.
extern const UnitPrefix cStandardPrefixDictionary[6];

class CPluginControl
{
public:
    // Throws CDAEError(kPlugInBadArgument) when minValue > maxValue. The default is clamped
    // into the range; a null name is taken as "".
    CPluginControl(uint32_t id, const char* name, int32_t minValue, int32_t maxValue,
                   int32_t defaultValue, bool automatable);
    virtual ~CPluginControl();

    uint32_t GetID() const { return id; }
    const char* GetName() const { return name.c_str(); }
    bool IsAutomatable() const { return automatable; }

    int32_t GetValue() const { return value; }
    int32_t GetDefaultValue() const { return defaultValue; }
    // Stores `newValue` clamped to the control's range of host values.
    void SetValue(int32_t newValue);

    int32_t minValue() const { return lowest; }
    int32_t maxValue() const { return highest; }

    // The text the host shows for `hostValue` (may allocate). Distinct values give distinct
    // texts, so comparing texts compares values.
    virtual std::string displayText(int32_t hostValue) const = 0;

private:
    uint32_t id;
    std::string name;
    int32_t lowest;
    int32_t highest;
    int32_t defaultValue;
    int32_t value;
    bool automatable;
};

// A control with a continuous value in [minimum, maximum], mapped linearly onto the whole
// host range: -2147483648 is the minimum and 2147483647 the maximum.
class CPluginControl_Continuous : public CPluginControl
{
public:
    // Throws CDAEError(kPlugInBadArgument) unless minimum < maximum, both finite, and the
    // default is a number.
    CPluginControl_Continuous(uint32_t id, const char* name, double minimum, double maximum,
                              double step, double defaultContinuous, bool automatable);

    // The current value as a continuous value.
    double GetContinuous() const { return continuousFromValue(GetValue()); }

    double continuousFromValue(int32_t hostValue) const;
    // Clamped to the range and rounded to the nearest host value; NaN gives the minimum.
    int32_t valueFromContinuous(double continuous) const;

    double minimum() const { return lowest; }
    double maximum() const { return highest; }
    double step() const { return stepSize; }

    // The continuous value with 17 significant digits.
    std::string displayText(int32_t hostValue) const override;

private:
    double lowest;
    double highest;
    double stepSize;
};

// A control whose host value is its discrete value, in [minimum, maximum].
class CPluginControl_Discrete : public CPluginControl
{
public:
    CPluginControl_Discrete(uint32_t id, const char* name, int32_t minimum, int32_t maximum,
                            int32_t defaultValue, bool automatable);

    int32_t GetDiscrete() const { return GetValue(); }

    // The discrete value in decimal.
    std::string displayText(int32_t hostValue) const override;
};

// A continuous control shown as a gain. Its display text is the exact continuous value with
// " dB", so that the library's chunk comparison is exact; the unit prefixes are therefore
// accepted but not needed.
class CPluginControl_LinearGain : public CPluginControl_Continuous
{
public:
    CPluginControl_LinearGain(uint32_t id, const char* name, double minimum, double maximum,
                              double step, double defaultValue, bool automatable,
                              const UnitPrefix* firstPrefix, const UnitPrefix* lastPrefix);

    std::string displayText(int32_t hostValue) const override;
};
