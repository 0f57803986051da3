// DisplayKnob: the knob's position as a gain in dB, both ways, and the hover label.
#include "editor/DisplayKnob.h"

#include "editor/GainKnobStrip.h"

#include <vstgui/CBitmap.h>
#include <vstgui/CFontDesc.h>

#include <cstdio>

namespace VSTGUI {

namespace {

// Builds a small panel that turns a knob position into a gain edit and a gain back into a knob
// position. The panel is the knob's listener, so a turn arrives in valueChanged, is scaled by
// gainSpan and goes to the controller; setValue applies the inverse formula for the other
// direction. Both end in showGain, so the label text stays current even while hidden, and the
// frame's observer calls decide only its visibility.
constexpr CCoord kPanelWidth = 38;
constexpr CCoord kPanelHeight = 44;

} // namespace

DisplayKnob::DisplayKnob(CPoint origin, CFrame* frame, Steinberg::Vst::EditController* controller,
                         int tag)
    : CViewContainer(CRect(origin.x, origin.y, origin.x + kPanelWidth, origin.y + kPanelHeight),
                     nullptr, nullptr),
      controller(controller), tag(tag), frame(frame)
{
    auto* strip = new CBitmap(CResourceDescription(kGainKnobStrip));
    knob = new CustomAnimKnob(CRect(5, 0, 29, 24), this, tag, kGainKnobStripImages,
                              kGainKnobStripImageHeight, strip, CPoint(0, 0));
    // The knob holds its own reference by now, so this gives back the one from new; the font below
    // is handled alike.
    strip->forget();
    addView(knob);

    valueLabel = new CTextLabel(CRect(0, 28, 38, 44), nullptr, nullptr, 0);
    valueLabel->setVisible(false);
    valueLabel->setBackColor(CColor(180, 180, 180, 255));
    valueLabel->setFontColor(CColor(10, 10, 10, 200));
    auto* font = new CFontDesc("Verdana", 10, 0);
    valueLabel->setFont(font);
    font->forget();
    addView(valueLabel);

    if (frame) {
        frame->registerMouseObserver(this);
    }
    setTransparency(true);
}

DisplayKnob::~DisplayKnob()
{
    // Comes before the members go, so the frame cannot call an observer that no longer exists.
    if (frame) {
        frame->unregisterMouseObserver(this);
    }
    knob = nullptr;
    valueLabel = nullptr;
    frame = nullptr;
}

void DisplayKnob::onMouseEntered(CView* view, CFrame*)
{
    if (view == knob) {
        valueLabel->setVisible(true);
    }
}

void DisplayKnob::onMouseExited(CView* view, CFrame*)
{
    if (view == knob) {
        valueLabel->setVisible(false);
    }
}

void DisplayKnob::valueChanged(CControl* control)
{
    const float v = control->getValue();
    // With a span of 20 dB, a knob at 0.75 gives +5 dB, and setValue turns 5 back into 0.75.
    const auto gain = static_cast<float>(gainSpan(tag) * (v - 0.5));
    if (controller) {
        controller->performEdit(static_cast<Steinberg::Vst::ParamID>(tag), gain);
    }
    showGain(gain);
}

void DisplayKnob::setValue(float gain)
{
    knob->setValue(static_cast<float>(gain / gainSpan(tag) + 0.5));
    knob->setDirty(true);
    showGain(gain);
}

void DisplayKnob::showGain(float gain)
{
    // Bounded: a gain from outside the range is cut to the label's room, never written past.
    std::snprintf(valueText, sizeof valueText, gain > 0 ? "+%.2f" : "%.2f", gain);
    valueLabel->setText(valueText);
}

} // namespace VSTGUI
