#pragma once

// What the two gain panels share: the knob's film strip "poti.png" and the span of a gain
// parameter that the knob's 0..1 position covers.
#include "core/ParameterTable.h"

#include <vstgui/VSTGUITypes.h>

namespace VSTGUI {

constexpr const char* kGainKnobStrip = "poti.png";
constexpr int32 kGainKnobStripImages = 31;
constexpr CCoord kGainKnobStripImageHeight = 24;

// The gain range in dB of parameter tag; position 0.5 is the middle of it.
inline double gainSpan(int32 tag)
{
    return getParameterMaxValue(tag) - getParameterMinValue(tag);
}

} // namespace VSTGUI
