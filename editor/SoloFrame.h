// The solo panel: four two-state buttons (omni and figure-eight capsule, before and after the
// pattern weighting) that make one Solo State code 0 to 6, reported to the edit controller,
// and that show a Solo State value handed in by the editor view.
#pragma once

#include <vst3/EditController.h>
#include <vstgui/vstgui.h>

namespace Steinberg {
namespace Vst {

// [UI thread] Codes and buttons (on = 1):
//   code  left pre  left post  right pre  right post
//    0       -          -          -          -        no solo
//    1       on         -          -          -        omni before the weighting
//    2       on         -          on         -        both before the weighting
//    3       -          -          on         -        figure-eight before the weighting
//    4       -          on         -          -        omni part after the weighting
//    5       -          on         -          on       both parts after (shown, never made)
//    6       -          -          -          on       figure-eight part after the weighting
class SoloFrame : public VSTGUI::CViewContainer, public VSTGUI::CControlListener
{
public:
    // The four buttons' tags.
    static constexpr VSTGUI::int32 kLeftPreTag = 0x6C707265;   // 'lpre'
    static constexpr VSTGUI::int32 kLeftPostTag = 0x6C706F73;  // 'lpos'
    static constexpr VSTGUI::int32 kRightPreTag = 0x72707265;  // 'rpre'
    static constexpr VSTGUI::int32 kRightPostTag = 0x72706F73; // 'rpos'

    // A 125 x 36 panel with its top-left at origin (parent coordinates), loading
    // "PreButton.png" and "PostButton.png". Reports go to controller->performEdit(tag, code);
    // the controller is not owned.
    SoloFrame(VSTGUI::CPoint origin, EditController* controller, int tag);
    ~SoloFrame() override;

    // Shows a Solo State value: its integer part 0 to 6 sets all four buttons; anything else
    // (-1 or less, 7 or more, not a number) leaves them as they are. The value is kept as the
    // panel's state either way. Repaints.
    void setValue(float state);

    // From one of the four buttons after a press flipped it: works out the code, switches the
    // other buttons as the code needs and reports the code.
    void valueChanged(VSTGUI::CControl* control) override;

    // Notes whether Shift is held, passes the press to the button under it, and answers 2
    // whatever happened: no move or release of the press comes back, so a button flips
    // exactly once per press.
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;

private:
    float soloState = 0;
    VSTGUI::CMovieButton* leftPreButton = nullptr;
    VSTGUI::CMovieButton* leftPostButton = nullptr;
    VSTGUI::CMovieButton* rightPreButton = nullptr;
    VSTGUI::CMovieButton* rightPostButton = nullptr;
    int32 tag;
    EditController* controller;
    bool shiftKeyDown = false;
};

} // namespace Vst
} // namespace Steinberg
