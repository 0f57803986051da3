// The stereo window's microphone columns: per capsule column (omni at x 10 to 66, figure-eight
// at x 79 to 135) the left and right microphone's clip LEDs, meters and gain knobs side by side.
#include "editor/PlugIn_View.h"

#include "core/ParameterTable.h"
#include "editor/DisplayKnob.h"
#include "editor/Peak2Frame.h"

static_assert(!TESSAVINE_MONO_WINDOW, "the stereo layout is built into the stereo edition");

namespace Steinberg {
namespace Vst {

using namespace VSTGUI;

void PlugIn_View::addMicrophoneColumns(EditController* edits)
{
    peak2Frame = new Peak2Frame(CRect(17, 73, 131, 86), 25.0f);
    frame->addView(peak2Frame);

    knobOmniL = new DisplayKnob(CPoint(9, 258), frame, edits, kMicLOmniGain);
    frame->addView(knobOmniL);
    knobOmniR = new DisplayKnob(CPoint(35, 258), frame, edits, kMicROmniGain);
    frame->addView(knobOmniR);
    knobEightL = new DisplayKnob(CPoint(77, 258), frame, edits, kMicLEightGain);
    frame->addView(knobEightL);
    knobEightR = new DisplayKnob(CPoint(103, 258), frame, edits, kMicREightGain);
    frame->addView(knobEightR);

    // One pair of meter images for all four meters.
    auto* meterOn = new CBitmap(CResourceDescription("meterOn.png"));
    auto* meterOff = new CBitmap(CResourceDescription("meterOff.png"));
    meterOmniL = makeMeter(CRect(17, 86, 38, 257), meterOn, meterOff);
    frame->addView(meterOmniL);
    meterOmniR = makeMeter(CRect(42, 86, 63, 257), meterOn, meterOff);
    frame->addView(meterOmniR);
    meterEightL = makeMeter(CRect(85, 86, 106, 257), meterOn, meterOff);
    frame->addView(meterEightL);
    meterEightR = makeMeter(CRect(110, 86, 131, 257), meterOn, meterOff);
    frame->addView(meterEightR);
    meterOn->forget();
    meterOff->forget();
}

void PlugIn_View::forgetMicrophoneColumns()
{
    meterOmniL = meterEightL = meterOmniR = meterEightR = nullptr;
    knobOmniL = knobOmniR = knobEightL = knobEightR = nullptr;
}

void PlugIn_View::showGain(unsigned long index, float value)
{
    switch (index) {
    case kMicLOmniGain:
        knobOmniL->setValue(value);
        break;
    case kMicLEightGain:
        knobEightL->setValue(value);
        break;
    case kMicROmniGain:
        knobOmniR->setValue(value);
        break;
    case kMicREightGain:
        knobEightR->setValue(value);
        break;
    default:
        break;
    }
}

std::array<CVuMeter*, PlugIn_View::kMeterCount> PlugIn_View::metersInBlockOrder() const
{
    // Block order: left omni, left eight, right omni, right eight.
    return {meterOmniL, meterEightL, meterOmniR, meterEightR};
}

} // namespace Vst
} // namespace Steinberg
