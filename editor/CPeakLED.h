// A clip LED: a two-state light drawn from a bitmap of two images (unlit above, lit below).
// A click does not change it; it only tells the listener.
#pragma once

#include <vstgui/vstgui.h>

namespace VSTGUI {

// [UI thread] Range 0 to 1; lit exactly at the maximum. Wants the focus.
class CPeakLED : public CControl
{
public:
    // background: the two-image bitmap, held by the control.
    CPeakLED(const CRect& size, CControlListener* listener, int32 tag, CBitmap* background);
    CPeakLED(const CPeakLED& other);
    CPeakLED& operator=(const CPeakLED&) = delete;
    ~CPeakLED() override;

    bool isTypeOf(const char* s) const override;
    CView* newCopy() const override { return new CPeakLED(*this); }
    // The lower half of the bitmap when lit, else the upper half; leaves the LED clean.
    void draw(CDrawContext* context) override;
    // Left button: repaints and tells the listener (value unchanged): 3. Otherwise 2.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // Return without modifiers flips the LED, repaints, then begin, change and end of edit:
    // 1. Any other key: -1.
    int32 onKeyDown(VstKeyCode& keyCode) override;
    // Keeps the top-left corner; as wide as the bitmap and half as high, also as the
    // mouseable area. False without a bitmap.
    bool sizeToFit() override;
};

} // namespace VSTGUI
