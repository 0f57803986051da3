// The solo panel.
#include "editor/SoloFrame.h"

namespace Steinberg {
namespace Vst {

using namespace VSTGUI;

namespace {

// Code -> left pre, left post, right pre, right post.
constexpr bool kCodeButtons[7][4] = {
    {false, false, false, false}, {true, false, false, false}, {true, false, true, false},
    {false, false, true, false},  {false, true, false, false}, {false, true, false, true},
    {false, false, false, true},
};

// Clears a button only when it stands at exactly 1; one that is already off gets no setValue call.
void switchOff(CMovieButton* button)
{
    if (button->getValue() == 1.0f) {
        button->setValue(0);
    }
}

} // namespace

SoloFrame::SoloFrame(CPoint origin, EditController* controller, int tag)
    : CViewContainer(CRect(origin.x, origin.y, origin.x + 125, origin.y + 36), nullptr, nullptr),
      tag(tag), controller(controller)
{
    setTransparency(true);
    auto* pre = new CBitmap(CResourceDescription("PreButton.png"));
    auto* post = new CBitmap(CResourceDescription("PostButton.png"));
    leftPreButton = new CMovieButton(CRect(0, 0, 52, 18), this, kLeftPreTag, pre, CPoint(0, 0));
    addView(leftPreButton);
    leftPostButton = new CMovieButton(CRect(0, 16, 52, 34), this, kLeftPostTag, post, CPoint(0, 0));
    addView(leftPostButton);
    rightPreButton = new CMovieButton(CRect(68, 0, 120, 18), this, kRightPreTag, pre, CPoint(0, 0));
    addView(rightPreButton);
    rightPostButton =
        new CMovieButton(CRect(68, 16, 120, 34), this, kRightPostTag, post, CPoint(0, 0));
    addView(rightPostButton);
    // Each button keeps its own reference to its image, so the two made here are given up once all
    // four buttons exist.
    pre->forget();
    post->forget();
    setWantsFocus(true);
}

// The container releases the buttons.
SoloFrame::~SoloFrame() = default;

CMouseEventResult SoloFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Stored before the press is passed on: the container's handler can flip a button and so call
    // valueChanged, which reads shiftKeyDown to choose between one capsule and both.
    shiftKeyDown = (buttons & kShift) != 0;
    CViewContainer::onMouseDown(where, buttons);
    return kMouseEventNotHandled;
}

void SoloFrame::valueChanged(CControl* control)
{
    const int32 t = control->getTag();
    const bool ownButton =
        t == kLeftPreTag || t == kLeftPostTag || t == kRightPreTag || t == kRightPostTag;
    // The button has already flipped when this runs, so a value other than 1 means it was lit
    // before the press. With code 2 showing, a press on the left pre button reports 0 and leaves
    // the right one lit until setValue(0) arrives.
    if (ownButton && control->getValue() != 1.0f) {
        // Switched off: no solo, and the other buttons wait for the host's echo of 0.
        soloState = 0;
    } else if (t == kLeftPreTag) {
        switchOff(leftPostButton);
        switchOff(rightPostButton);
        // With Shift the other pre button is lit as well, giving code 2 from either side; without
        // it that button goes off and the code is 1.
        if (shiftKeyDown) {
            rightPreButton->setValue(1);
            soloState = 2;
        } else {
            switchOff(rightPreButton);
            soloState = 1;
        }
    } else if (t == kRightPreTag) {
        switchOff(leftPostButton);
        switchOff(rightPostButton);
        if (shiftKeyDown) {
            leftPreButton->setValue(1);
            soloState = 2;
        } else {
            switchOff(leftPreButton);
            soloState = 3;
        }
    } else if (t == kLeftPostTag) {
        // The post buttons ignore Shift and clear the other three, so a press gives 4 here or 6 on
        // the right.
        switchOff(leftPreButton);
        switchOff(rightPreButton);
        switchOff(rightPostButton);
        soloState = 4;
    } else if (t == kRightPostTag) {
        switchOff(leftPreButton);
        switchOff(rightPreButton);
        switchOff(leftPostButton);
        soloState = 6;
    }
    // Here tag is the panel's own parameter, not the pressed button's tag.
    if (controller) {
        controller->performEdit(static_cast<ParamID>(tag), soloState);
    }
}

void SoloFrame::setValue(float state)
{
    // Range-tested before the truncation, which is undefined for values out of int range
    // and for a value that is not a number.
    if (state > -1 && state < 7) {
        // The cast drops the fraction towards zero: 2.7 picks row 2 and lights both pre buttons,
        // and -0.5 picks row 0, which clears all four.
        const bool* code = kCodeButtons[static_cast<int>(state)];
        leftPreButton->setValue(code[0] ? 1 : 0);
        leftPostButton->setValue(code[1] ? 1 : 0);
        rightPreButton->setValue(code[2] ? 1 : 0);
        rightPostButton->setValue(code[3] ? 1 : 0);
    }
    soloState = state;
    invalid();
}

} // namespace Vst
} // namespace Steinberg
