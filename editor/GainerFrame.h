// The mono window's gain panel: a film-strip knob for one capsule gain beside a caption
// picture, which gives way to the gain in dB while the pointer is over the panel.
#pragma once

#include "editor/CustomAnimKnob.h"

#include <vstgui/CControl.h>
#include <vstgui/CFrame.h>
#include <vstgui/CTextLabel.h>
#include <vstgui/CViewContainer.h>
#include <vstgui/IMouseObserver.h>

#include <vst3/EditController.h>

namespace Steinberg {
namespace Vst {

// [UI thread] The knob's 0..1 spans the parameter's range centred on 0 dB:
// gain = (maximum - minimum) x (knob - 0.5). Each change of the knob is reported as
// controller->performEdit(tag, gain in dB) and nothing else: the text follows only the
// host's value given to setValue. The range is read from the parameter table every time.
//
// Geometry in panel coordinates: 60 x 24; knob (0, 0, 24, 24) from "poti.png" (31 sub-images
// of 24 pixels); gain text (28, 3, 58, 23) over the caption "gain.png" at (28, 8, 60, 19),
// one of the two visible at a time.
class GainerFrame : public VSTGUI::CViewContainer,
                    public VSTGUI::IMouseObserver,
                    public VSTGUI::CControlListener
{
public:
    // The knob's control tag, 'G1Po'; the panel reports under its own tag.
    static constexpr VSTGUI::int32 kKnobTag = 0x4731506F;

    // origin: top-left corner in the parent's coordinates. The panel registers as a mouse
    // observer of frame, which must be the frame it is added to and outlive it (or be null:
    // then the text never shows). controller (not owned) receives the reports; tag is the
    // parameter index.
    GainerFrame(VSTGUI::CPoint origin, VSTGUI::CFrame* frame, EditController* controller, int tag);
    GainerFrame(const GainerFrame&) = delete;
    GainerFrame& operator=(const GainerFrame&) = delete;
    // Unregisters from the frame; the container releases the knob, the label and the caption.
    ~GainerFrame() override;

    // The mouse observer's press hook keeps its default (not handled).
    using VSTGUI::IMouseObserver::onMouseDown;
    // The press goes to the child under it (the knob); the answer is handled (1) whatever
    // the child said, so the frame routes the press's moves and release to this panel.
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
    // The release goes to the child that took the press; handled (1).
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;

    // The knob moved: report its gain. Other controls' changes are ignored.
    void valueChanged(VSTGUI::CControl* control) override;

    // The view's own hover hooks stay those of the container.
    using VSTGUI::CViewContainer::onMouseEntered;
    using VSTGUI::CViewContainer::onMouseExited;
    // The pointer entered or left this panel (its children do not count): the gain text
    // replaces the caption while it is over the panel.
    void onMouseEntered(VSTGUI::CView* view, VSTGUI::CFrame* frame) override;
    void onMouseExited(VSTGUI::CView* view, VSTGUI::CFrame* frame) override;

    // Shows a gain in dB from the host: the knob moves (held at its ends) and the text reads
    // the gain with two decimals, "+" before a positive one. No report.
    void setValue(float gain);

    VSTGUI::CustomAnimKnob* getKnob() const { return knob; }
    VSTGUI::CTextLabel* getValueLabel() const { return valueLabel; }
    VSTGUI::CView* getCaption() const { return caption; }

private:
    VSTGUI::CTextLabel* valueLabel = nullptr;
    char valueText[8] = {};
    VSTGUI::CView* caption = nullptr;
    int32 tag;
    EditController* controller;
    VSTGUI::CustomAnimKnob* knob = nullptr;
    VSTGUI::CFrame* frame;
};

} // namespace Vst
} // namespace Steinberg
