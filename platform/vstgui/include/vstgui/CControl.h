// Stand-in for VSTGUI 4.0's controls and control listeners: a view with a value in a range,
// a tag, a listener, the edit bracket and the dirty test that drives redraws.
#pragma once

#include <vstgui/CView.h>

namespace VSTGUI {

class CControl;

// [UI thread] Told by controls about their changes.
class CControlListener
{
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    // No control of this toolkit asks it; 0 is "go on".
    virtual int32 controlModifierClicked(CControl* control, CButtonState buttons)
    {
        (void)control;
        (void)buttons;
        return 0;
    }
    virtual void controlBeginEdit(CControl* control) { (void)control; }
    virtual void controlEndEdit(CControl* control) { (void)control; }
    virtual void controlTagWillChange(CControl* control) { (void)control; }
    virtual void controlTagDidChange(CControl* control) { (void)control; }
};

// [UI thread] Construction defaults: value 0, range 0..1, default value 0.5, wheel step 0.1.
// The listener is not owned and may be null; the control may be in no frame.
class CControl : public CView
{
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, int32 tag = 0,
             CBitmap* background = nullptr);
    // Copies value, range, default, wheel step, tag, listener and background (held once more).
    CControl(const CControl& control);

    bool isTypeOf(const char* s) const override;

    // Clamps into min..max and stores; tells nobody and asks for no repaint (the dirty test
    // sees the change).
    virtual void setValue(float value);
    virtual float getValue() const { return value; }
    // v clamped to 0..1, then min + v * (max - min).
    virtual void setValueNormalized(float v);
    // (value - min) / (max - min); 0 for an empty range.
    virtual float getValueNormalized() const;
    virtual void setMin(float v) { vmin = v; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float v) { vmax = v; }
    virtual float getMax() const { return vmax; }
    virtual void setDefaultValue(float v) { defaultValue = v; }
    virtual float getDefaultValue() const { return defaultValue; }
    virtual void setWheelInc(float v) { wheelInc = v; }
    virtual float getWheelInc() const { return wheelInc; }
    // The value at the last drawing.
    virtual float getOldValue() const { return oldValue; }
    // Clamps the stored value into min..max.
    virtual void bounceValue();

    // A change of tag is bracketed by the listener's controlTagWillChange and DidChange.
    virtual void setTag(int32 newTag);
    int32 getTag() const { return tag; }
    virtual void setListener(CControlListener* l) { listener = l; }
    CControlListener* getListener() const { return listener; }

    // listener's controlBeginEdit, the begin-edit message, the frame's beginEdit(tag).
    virtual void beginEdit();
    // the frame's endEdit(tag), listener's controlEndEdit, the end-edit message.
    virtual void endEdit();
    // listener's valueChanged, the value-changed message.
    virtual void valueChanged();

    // Dirty while marked so or while the value differs from the value at the last drawing.
    bool isDirty() const override;
    // true marks the view; false clears the mark and takes the value as drawn.
    void setDirty(bool state = true) override;

    // Key modifiers to button-state bits: Shift 16, Alternate 64, Command 128, Control 32.
    static int32 mapVstKeyModifier(int32 vstModifier);
    static constexpr int32 kZoomModifier = kShift;

    static constexpr const char* kMessageValueChanged = "kMessageValueChanged";
    static constexpr const char* kMessageBeginEdit = "kMessageBeginEdit";
    static constexpr const char* kMessageEndEdit = "kMessageEndEdit";

protected:
    CControlListener* listener;
    int32 tag;
    float value = 0;
    float oldValue = 0;
    float vmin = 0;
    float vmax = 1;
    float defaultValue = 0.5f;
    float wheelInc = 0.1f;
};

} // namespace VSTGUI
