// Stand-in for VSTGUI 4.0's two-state movie button: drawn from a bitmap of two images as
// high as the button, the off image above the on image.
#pragma once

#include <vstgui/CControl.h>

namespace VSTGUI {

// [UI thread] On exactly at the maximum. A left-button press opens an edit, flips the value
// (to the minimum when at the maximum, else to the maximum) and reports it to the listener
// during the press, answering 1; its release closes the edit. Moves change nothing; presses
// without the left button are not handled. setValue reports nothing.
class CMovieButton : public CControl
{
public:
    CMovieButton(const CRect& size, CControlListener* listener, int32 tag, CBitmap* background,
                 const CPoint& offset = CPoint(0, 0));
    CMovieButton(const CMovieButton&) = default;

    bool isTypeOf(const char* s) const override;
    CView* newCopy() const override { return new CMovieButton(*this); }
    // From (offset.x, offset.y + the button's height when on, else 0), alpha 1.
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

private:
    CPoint offset;
};

} // namespace VSTGUI
