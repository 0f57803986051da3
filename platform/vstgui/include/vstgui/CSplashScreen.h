// Stand-in for VSTGUI 4.0's splash screen: a hot area that, when clicked, shows a picture
// above every other view of the frame until the next click on the picture.
#pragma once

#include <vstgui/CControl.h>

namespace VSTGUI {

// [UI thread] A left press in the hot area shows the picture (the background, drawn into
// toDisplay from offset) as the frame's modal view and answers 3; while it shows, it takes
// every press, and one on the picture hides it again (3). Each change repaints toDisplay.
// Hidden, it draws nothing. No edit bracket and no listener call.
class CSplashScreen : public CControl
{
public:
    CSplashScreen(const CRect& size, CControlListener* listener, int32 tag, CBitmap* background,
                  const CRect& toDisplay, const CPoint& offset = CPoint(0, 0));
    CSplashScreen(const CSplashScreen&) = delete;
    CSplashScreen& operator=(const CSplashScreen&) = delete;

    bool isTypeOf(const char* s) const override;
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    bool isShown() const { return shown; }

private:
    void show(bool state);

    CRect toDisplay;
    CPoint offset;
    bool shown = false;
};

} // namespace VSTGUI
