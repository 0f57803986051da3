// The mono window's microphone columns: per capsule column (omni at x 10 to 66, figure-eight
// at x 79 to 135) one clip LED over one meter, and a gain panel below.
#include "editor/PlugIn_View.h"

#include "core/ParameterTable.h"
#include "editor/GainerFrame.h"
#include "editor/Peak2Frame.h"

static_assert(TESSAVINE_MONO_WINDOW, "the mono layout is built into the mono edition");

namespace Steinberg {
namespace Vst {

using namespace VSTGUI;

void PlugIn_View::addMicrophoneColumns(EditController* edits)
{
    peak2Frame = new Peak2Frame(CRect(30, 73, 117, 86));
    frame->addView(peak2Frame);

    gainPanelOmni = new GainerFrame(CPoint(10, 258), frame, edits, kMicOmniGain);
    frame->addView(gainPanelOmni);
    gainPanelEight = new GainerFrame(CPoint(78, 258), frame, edits, kMicEightGain);
    frame->addView(gainPanelEight);

    // One pair of meter images for both meters.
    auto* meterOn = new CBitmap(CResourceDescription("meterOn.png"));
    auto* meterOff = new CBitmap(CResourceDescription("meterOff.png"));
    meterOmni = makeMeter(CRect(30, 86, 51, 257), meterOn, meterOff);
    frame->addView(meterOmni);
    meterEight = makeMeter(CRect(96, 86, 117, 257), meterOn, meterOff);
    frame->addView(meterEight);
    meterOn->forget();
    meterOff->forget();
}

void PlugIn_View::forgetMicrophoneColumns()
{
    meterOmni = meterEight = nullptr;
    gainPanelOmni = gainPanelEight = nullptr;
}

void PlugIn_View::showGain(unsigned long index, float value)
{
    switch (index) {
    case kMicOmniGain:
        gainPanelOmni->setValue(value);
        break;
    case kMicEightGain:
        gainPanelEight->setValue(value);
        break;
    default:
        break;
    }
}

std::array<CVuMeter*, PlugIn_View::kMeterCount> PlugIn_View::metersInBlockOrder() const
{
    // Block order: omni, figure-eight.
    return {meterOmni, meterEight};
}

} // namespace Vst
} // namespace Steinberg
