// Clip LEDs.
#include "editor/CPeakLED.h"

#include <cstring>

namespace VSTGUI {

// Shows the control's value as one half of a two-image bitmap and passes input on to the listener.
// The drawing compares the value with vmax exactly, so anything below the maximum appears unlit.
// Return swaps the value between vmin and vmax inside an edit bracket, while a click reports the
// value as it stands, without a bracket.
CPeakLED::CPeakLED(const CRect& size, CControlListener* listener, int32 tag, CBitmap* background)
    : CControl(size, listener, tag, background)
{
    setWantsFocus(true);
}

CPeakLED::CPeakLED(const CPeakLED& other) : CControl(other)
{
    setWantsFocus(true);
}

CPeakLED::~CPeakLED() = default;

bool CPeakLED::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CPeakLED") == 0 || CControl::isTypeOf(s);
}

void CPeakLED::draw(CDrawContext* context)
{
    if (background) {
        const CCoord y = value == vmax ? background->getHeight() / 2 : 0;
        background->draw(context, size, CPoint(0, y), 1.0f);
    }
    setDirty(false);
}

CMouseEventResult CPeakLED::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & kLButton)) {
        return kMouseEventNotHandled;
    }
    invalid();
    valueChanged();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32 CPeakLED::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.virt != VKEY_RETURN || keyCode.modifier != 0) {
        return -1;
    }
    value = value == vmax ? vmin : vmax;
    invalid();
    beginEdit();
    valueChanged();
    endEdit();
    return 1;
}

bool CPeakLED::sizeToFit()
{
    if (!background) {
        return false;
    }
    // The bitmap stacks two images, so a 20 x 40 bitmap gives a view and a mouse area of 20 x 20.
    CRect fitted = size;
    fitted.setWidth(background->getWidth());
    fitted.setHeight(background->getHeight() / 2);
    setViewSize(fitted, true);
    setMouseableArea(fitted);
    return true;
}

} // namespace VSTGUI
