#pragma once

// The one definition of the plug-in's parameters: names, plain-value ranges, defaults, steps.
// The index is the processor's parameter number, the editor control's tag and, plus one, the
// host control's index. Every function treats the index as unsigned, so a negative index is
// "invalid Parameter" with range, default and step 0. The edition (<edition/EditionConstants.h>)
// names parameters 10 and 11 and how many there are: the mono edition has twelve, and names
// 12 and 13 "invalid Parameter" while their ranges, defaults and steps still answer.
// [any thread] Pure functions of constant data; never allocate.

enum ParameterIndex {
    kLowType = 0,
    kLowFrequency,
    kMidType,
    kMidFrequency,
    kHighType,
    kHighFrequency,
    kMicOmniType,
    kMicEightType,
    kSoloState,
    kProximityCompensation,
    kMicLOmniGain,
    kMicLEightGain,
    kMicROmniGain,
    kMicREightGain,
    kNumParameters, // rows of the table; an edition uses the first Edition::kParameterCount
    // The mono edition's names for 10 and 11: the gains of its one microphone.
    kMicOmniGain = kMicLOmniGain,
    kMicEightGain = kMicLEightGain
};

// Display name; a static NUL-terminated string the caller never frees.
const char* getParameterName(int index);
double getParameterMinValue(int index);
double getParameterMaxValue(int index);
double getParameterDefaultValue(int index);
double getParameterStepSize(int index);
