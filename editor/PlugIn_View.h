// The plug-in window: a 780 x 380 VSTGUI frame with the pattern graph, the gain controls, the
// level meters and clip LEDs, the solo panel, the proximity button, the microphone selectors
// and the credits and help areas. Host values and level blocks come in through setValue and
// setHiddenValue; the proximity button and the selectors go out through performEdit.
#pragma once

#include <vst3/VSTGUIEditor.h>
#include <vstgui/vstgui.h>

#include <edition/EditionConstants.h>

#include <array>

class MicrophoneBox;

namespace VSTGUI {
class DisplayKnob;
class ExpandableButton;
class FreqGraph;
} // namespace VSTGUI

namespace Steinberg {
namespace Vst {

class GainerFrame;
class Peak2Frame;
class SoloFrame;

// [UI thread] Every operation. Closed (no frame, no control) until open, closed again by
// close; every open builds a fresh set of controls and reloads every image. While closed,
// setValue and setHiddenValue change nothing.
//
// The edition chooses the microphone columns at the left: the stereo window has two meters,
// two clip LEDs and two gain knobs per capsule (one each for the left and right microphone),
// the mono window one meter, one clip LED and one gain panel per capsule. They are built by
// the edition's layout source (PlugIn_ViewStereo.cpp or PlugIn_ViewMono.cpp); the rest of the
// window is the same in both.
class PlugIn_View : public VSTGUIEditor, public VSTGUI::CControlListener
{
public:
    // controller: the EditController (in practice the editor bridge) that edits go to; the
    // view holds a reference on it while it lives. Takes a reference on the microphone data.
    // Idle rate 50 ms; view rectangle (0, 0, 780, 380). May allocate.
    explicit PlugIn_View(void* controller);
    // Gives back the microphone data reference. Controls belong to the frame, which close has
    // released.
    ~PlugIn_View() override;
    PlugIn_View(const PlugIn_View&) = delete;
    PlugIn_View& operator=(const PlugIn_View&) = delete;

    // Fixed size: kResultFalse.
    tresult canResize() override;
    // Builds the frame and its controls in parent (a WindowRef of the window layer): true.
    // False, changing nothing, when a frame exists. May allocate; loads the images.
    bool open(void* parent) override;
    // Closes the frame (which releases every control) and forgets it; nothing when closed.
    void close() override;

    // The proximity button's and the selectors' edits: performEdit(tag, value) for tags of
    // the edition's parameters (0 to 13, mono 0 to 11); nothing else is sent.
    void valueChanged(VSTGUI::CControl* control) override;

    // A host plain value of parameter index (parameter table units) into the control that
    // shows it; other indices are ignored.
    void setValue(unsigned long index, float value);
    // For kPeakValuesId, data is the edition's PeakValues block (one per microphone): the
    // clip LEDs take the peaks, the meters exp(0.04 dB). Other ids are ignored. Never
    // allocates.
    void setHiddenValue(unsigned long id, void* data);

private:
    // One meter per capsule peak of the level block.
    static constexpr int kMeterCount = Edition::kLevelBlockSize / int(sizeof(float));

    void showMicrophone(unsigned long list, float value);
    static VSTGUI::CVuMeter* makeMeter(const VSTGUI::CRect& size, VSTGUI::CBitmap* on,
                                       VSTGUI::CBitmap* off);

    // The edition's layout source. Adds the LED row, the gain controls and the meters to the
    // frame, in this stacking order.
    void addMicrophoneColumns(EditController* edits);
    // Clears their fields after the frame has released them.
    void forgetMicrophoneColumns();
    // A gain parameter (index 10 and up) into its control; other indices are ignored.
    void showGain(unsigned long index, float value);
    // The meters in the order of the level block's peaks.
    std::array<VSTGUI::CVuMeter*, kMeterCount> metersInBlockOrder() const;

#if TESSAVINE_MONO_WINDOW
    VSTGUI::CVuMeter* meterOmni = nullptr;
    VSTGUI::CVuMeter* meterEight = nullptr;
    GainerFrame* gainPanelOmni = nullptr;
    GainerFrame* gainPanelEight = nullptr;
#else
    VSTGUI::CVuMeter* meterOmniL = nullptr;
    VSTGUI::CVuMeter* meterEightL = nullptr;
    VSTGUI::CVuMeter* meterOmniR = nullptr;
    VSTGUI::CVuMeter* meterEightR = nullptr;
    VSTGUI::DisplayKnob* knobOmniL = nullptr;
    VSTGUI::DisplayKnob* knobOmniR = nullptr;
    VSTGUI::DisplayKnob* knobEightL = nullptr;
    VSTGUI::DisplayKnob* knobEightR = nullptr;
#endif
    SoloFrame* soloFrame = nullptr;
    VSTGUI::CMovieButton* proximityButton = nullptr;
    Peak2Frame* peak2Frame = nullptr;
    MicrophoneBox* microphoneBox = nullptr; // owned reference
    VSTGUI::FreqGraph* freqGraph = nullptr;
    VSTGUI::ExpandableButton* omniSelector = nullptr;
    VSTGUI::ExpandableButton* eightSelector = nullptr;
};

} // namespace Vst
} // namespace Steinberg
