// Controls: value and range, edit bracket, dirty test.
#include <vstgui/CControl.h>
#include <vstgui/CFrame.h>

#include <cstring>

namespace VSTGUI {

// Holds a control's value and range and reports edits to the listener, to the frame and through
// changed(). An edit is bracketed by beginEdit() and endEdit(), with valueChanged() called for the
// changes in between; setValue() only clamps and stores, and notifies nobody. The value at the
// last setDirty(false) is remembered, so a control whose value has moved since then counts as
// dirty without being marked.
CControl::CControl(const CRect& size, CControlListener* listener, int32 tag, CBitmap* background)
    : CView(size), listener(listener), tag(tag)
{
    if (background) {
        CView::setBackground(background);
    }
}

CControl::CControl(const CControl& control)
    : CView(control), listener(control.listener), tag(control.tag), value(control.value),
      oldValue(control.oldValue), vmin(control.vmin), vmax(control.vmax),
      defaultValue(control.defaultValue), wheelInc(control.wheelInc)
{}

bool CControl::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CControl") == 0 || CView::isTypeOf(s);
}

void CControl::setValue(float v)
{
    if (v < vmin) {
        v = vmin;
    } else if (v > vmax) {
        v = vmax;
    }
    value = v;
}

void CControl::setValueNormalized(float v)
{
    if (v < 0) {
        v = 0;
    } else if (v > 1) {
        v = 1;
    }
    // With a range of -10 to 30, 0.25 becomes -10 + 0.25 * 40 = 0.
    setValue(vmin + v * (vmax - vmin));
}

float CControl::getValueNormalized() const
{
    const float range = vmax - vmin;
    // A range of zero width has no position to report and would divide by zero, so it reads as 0.
    return range == 0 ? 0 : (value - vmin) / range;
}

void CControl::bounceValue()
{
    if (value < vmin) {
        value = vmin;
    } else if (value > vmax) {
        value = vmax;
    }
}

void CControl::setTag(int32 newTag)
{
    // The listener is called on both sides of the assignment: first it still sees the old tag,
    // then the new one.
    if (listener) {
        listener->controlTagWillChange(this);
    }
    tag = newTag;
    if (listener) {
        listener->controlTagDidChange(this);
    }
}

void CControl::beginEdit()
{
    if (listener) {
        listener->controlBeginEdit(this);
    }
    changed(kMessageBeginEdit);
    if (CFrame* frame = getFrame()) {
        frame->beginEdit(tag);
    }
}

void CControl::endEdit()
{
    // The frame is told first here but last in beginEdit(), which puts its bracket inside the
    // listener's.
    if (CFrame* frame = getFrame()) {
        frame->endEdit(tag);
    }
    if (listener) {
        listener->controlEndEdit(this);
    }
    changed(kMessageEndEdit);
}

void CControl::valueChanged()
{
    if (listener) {
        listener->valueChanged(this);
    }
    changed(kMessageValueChanged);
}

bool CControl::isDirty() const
{
    return CView::isDirty() || value != oldValue;
}

void CControl::setDirty(bool state)
{
    CView::setDirty(state);
    if (!state) {
        oldValue = value;
    }
}

int32 CControl::mapVstKeyModifier(int32 vstModifier)
{
    int32 buttons = 0;
    if (vstModifier & MODIFIER_SHIFT) {
        buttons |= kShift;
    }
    if (vstModifier & MODIFIER_ALTERNATE) {
        buttons |= kAlt;
    }
    // Command and Control land on the bits the other way round from the mouse's.
    if (vstModifier & MODIFIER_COMMAND) {
        buttons |= kControl;
    }
    if (vstModifier & MODIFIER_CONTROL) {
        buttons |= kCommand;
    }
    return buttons;
}

} // namespace VSTGUI
