// GainerFrame: the knob's position as a gain in dB, both ways, and the caption that gives way
// to the gain text while the pointer is over the panel.
#include "editor/GainerFrame.h"

#include "editor/GainKnobStrip.h"

#include <vstgui/CBitmap.h>
#include <vstgui/CFontDesc.h>

#include <cstdio>

namespace Steinberg {
namespace Vst {

using namespace VSTGUI;

namespace {

constexpr CCoord kPanelWidth = 60;
constexpr CCoord kPanelHeight = 24;

} // namespace

// The base class gets no frame; the one passed in serves to register the panel as a mouse
// observer.
GainerFrame::GainerFrame(CPoint origin, CFrame* frame, EditController* controller, int tag)
    : CViewContainer(CRect(origin.x, origin.y, origin.x + kPanelWidth, origin.y + kPanelHeight),
                     nullptr, nullptr),
      tag(tag), controller(controller), frame(frame)
{
    setTransparency(true);

    auto* strip = new CBitmap(CResourceDescription(kGainKnobStrip));
    knob = new CustomAnimKnob(CRect(0, 0, 24, 24), this, kKnobTag, kGainKnobStripImages,
                              kGainKnobStripImageHeight, strip, CPoint(0, 0));
    knob->setMin(0);
    knob->setMax(1);
    addView(knob);
    // Drops the reference from new; the knob keeps its own.
    strip->forget();

    valueLabel = new CTextLabel(CRect(28, 3, 58, 23), nullptr, nullptr, 0);
    valueLabel->setVisible(false);
    valueLabel->setTransparency(true);
    valueLabel->setFontColor(CColor(10, 10, 10, 255));
    auto* font = new CFontDesc("Verdana", 10, 0);
    valueLabel->setFont(font);
    font->forget();
    addView(valueLabel);

    if (frame) {
        frame->registerMouseObserver(this);
    }
    setWantsFocus(true);

    auto* captionImage = new CBitmap(CResourceDescription("gain.png"));
    caption = new CView(CRect(28, 8, 60, 19));
    caption->setBackground(captionImage);
    addView(caption);
    captionImage->forget();
}

// The frame holds this panel as an observer, so it must be unregistered before it goes, or the
// frame would call a destroyed object.
GainerFrame::~GainerFrame()
{
    if (frame) {
        frame->unregisterMouseObserver(this);
    }
    valueLabel = nullptr;
}

// The press is claimed whatever the children answer, so the panel goes on receiving the moves and
// the release that follow it.
CMouseEventResult GainerFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CViewContainer::onMouseDown(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult GainerFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CViewContainer::onMouseUp(where, buttons);
    return kMouseEventHandled;
}

void GainerFrame::valueChanged(CControl* control)
{
    if (control->getTag() != kKnobTag) {
        return;
    }
    // Position 0.5 is 0 dB, which fits a range symmetric about 0: for -12 to 12 dB the span is 24,
    // and position 0.75 gives 6 dB.
    const double gain = gainSpan(tag) * (static_cast<double>(control->getValue()) - 0.5);
    if (controller) {
        controller->performEdit(static_cast<ParamID>(tag), gain);
    }
}

// The frame reports the views entered throughout the window, hence the comparison with this panel.
void GainerFrame::onMouseEntered(CView* view, CFrame*)
{
    if (view == this) {
        caption->setVisible(false);
        valueLabel->setVisible(true);
    }
}

void GainerFrame::onMouseExited(CView* view, CFrame*)
{
    if (view == this) {
        caption->setVisible(true);
        valueLabel->setVisible(false);
    }
}

// Inverse of the mapping in valueChanged: 6 dB over a span of 24 gives 0.75. Only a positive gain
// needs an explicit sign, so 3 reads "+3.00" and 0 reads "0.00".
void GainerFrame::setValue(float gain)
{
    knob->setValue(static_cast<float>(gain / gainSpan(tag) + 0.5));
    knob->setDirty(true);
    // Bounded: a gain from outside the range is cut to the text's room, never written past.
    std::snprintf(valueText, sizeof valueText, gain > 0 ? "+%.2f" : "%.2f", gain);
    valueLabel->setText(valueText);
}

} // namespace Vst
} // namespace Steinberg
