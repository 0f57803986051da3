// The row of clip LEDs above the level meters: lights each LED whose capsule peak reached
// full scale and keeps it lit until the user clicks any LED of the row.
#pragma once

#include "editor/CPeakLED.h"

#include <vstgui/vstgui.h>

#include <cstdint>

namespace Steinberg {
namespace Vst {

// [UI thread] A transparent panel holding the LEDs (its children) and listening to them.
class Peak2Frame : public VSTGUI::CViewContainer, public VSTGUI::CControlListener
{
public:
    // The stereo row of four LEDs in size (parent coordinates), loading "peakLED.png" (w its
    // width, h half its height). spacing: from the first LED's left edge to the second's, and
    // from the third's to the fourth's; the left edges are 0, spacing, W - spacing - w and
    // W - w, with W the row's width.
    Peak2Frame(VSTGUI::CRect size, float spacing);
    // The mono row of two LEDs, at the left and the right end of size.
    explicit Peak2Frame(VSTGUI::CRect size);
    ~Peak2Frame() override;

    // The peaks of one level block, linear (1.0 full scale): four floats for the stereo row
    // (left omni, left eight, right omni, right eight; the LEDs from left to right show left
    // omni, right omni, left eight, right eight), two for the mono row (omni, eight). The
    // caller passes at least that many. An LED lights at a peak of 1.0 or more and is never
    // put out here. Never allocates.
    void setValue(float* peaks);

    // Any LED of the row was clicked (or toggled by Return): the whole row goes out.
    void valueChanged(VSTGUI::CControl* control) override;

private:
    int32_t ledCount;
    VSTGUI::CPeakLED* leds[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace Vst
} // namespace Steinberg
