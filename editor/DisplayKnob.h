// The stereo window's gain panel: a film-strip knob for one capsule gain and, under it, a
// label with the gain in dB that shows while the pointer is over the knob.
#pragma once

#include "editor/CustomAnimKnob.h"

#include <vstgui/CControl.h>
#include <vstgui/CFrame.h>
#include <vstgui/CTextLabel.h>
#include <vstgui/CViewContainer.h>
#include <vstgui/IMouseObserver.h>

#include <vst3/EditController.h>

namespace VSTGUI {

// [UI thread] The knob's 0..1 spans the parameter's range centred on 0 dB:
// gain = (maximum - minimum) x (knob - 0.5), so its middle (and its Option-click reset) is
// 0 dB. Each change of the knob is reported as controller->performEdit(tag, gain in dB); a
// value from the host (setValue) moves the knob and reports nothing. The range is read from
// the parameter table at every report and every setValue.
//
// Geometry in panel coordinates: 38 x 44; knob (5, 0, 29, 24) from "poti.png" (31 sub-images
// of 24 pixels); label (0, 28, 38, 44).
class DisplayKnob : public CViewContainer, public IMouseObserver, public CControlListener
{
public:
    // origin: top-left corner in the parent's coordinates. The panel registers as a mouse
    // observer of frame, which must be the frame it is added to and outlive it (or be null:
    // then the label never shows). controller (not owned) receives the reports; tag is the
    // parameter index.
    DisplayKnob(CPoint origin, CFrame* frame, Steinberg::Vst::EditController* controller, int tag);
    DisplayKnob(const DisplayKnob&) = delete;
    DisplayKnob& operator=(const DisplayKnob&) = delete;
    // Unregisters from the frame; the container releases the knob and the label.
    ~DisplayKnob() override;

    // The view's own hover hooks stay those of the container.
    using CViewContainer::onMouseEntered;
    using CViewContainer::onMouseExited;
    // Show the label while the pointer is over this panel's knob; other views are ignored.
    void onMouseEntered(CView* view, CFrame* frame) override;
    void onMouseExited(CView* view, CFrame* frame) override;

    // The knob moved (mouse, wheel, keys, Option-click reset): report and label the gain.
    void valueChanged(CControl* control) override;

    // Shows a gain in dB from the host: the knob moves (clamped to its ends) and the label
    // reads the gain as passed. No report.
    void setValue(float gain);

    CustomAnimKnob* getKnob() const { return knob; }
    CTextLabel* getValueLabel() const { return valueLabel; }

private:
    void showGain(float gain);

    Steinberg::Vst::EditController* controller;
    int32 tag;
    CustomAnimKnob* knob = nullptr;
    CTextLabel* valueLabel = nullptr;
    char valueText[8] = {};
    CFrame* frame;
};

} // namespace VSTGUI
