#pragma once

#include "HostInstance.h"

#include <cstdint>
#include <string>

// Plain values: what --set and automation files give, in the parameter's own unit (0 to 1 for
// a Type, Hz, a list index or the choice's name, dB), for a control named as the plug-in names
// it or by its number. The host maps them onto the controls' signed 32-bit range
// with the Tessavine core's parameter table (control index - 1 is the parameter), with the
// same linear arithmetic as the plug-in itself, so a value set here reaches the plug-in
// exactly as an edit in its editor would.

struct ControlChange
{
    int32_t index;     // 1-based control index
    int32_t hostValue; // signed 32-bit host value
};

// The control named `name` set to the plain value in `valueText`. Throws HostError for an
// unknown name (suggesting the nearest), a control the parameter table does not describe, text
// that is neither a number nor one of the control's choices, or a value outside the range.
ControlChange plainChange(const HostInstance& instance, const std::string& name,
                          const std::string& valueText);
// "NAME=VALUE", as --set takes it.
ControlChange plainAssignment(const HostInstance& instance, const std::string& assignment);

// The parameter table's mapping for control `index`; `describesControl` says whether there is
// one for that index.
bool describesControl(int32_t index);
int32_t hostValueOf(int32_t index, double plain);
double plainValueOf(int32_t index, int32_t hostValue);
