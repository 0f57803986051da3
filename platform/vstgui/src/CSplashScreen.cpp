// Splash screens: a modal picture over the whole frame.
#include <vstgui/CBitmap.h>
#include <vstgui/CFrame.h>
#include <vstgui/CSplashScreen.h>

#include <cstring>

namespace VSTGUI {

CSplashScreen::CSplashScreen(const CRect& size, CControlListener* listener, int32 tag,
                             CBitmap* background, const CRect& toDisplay, const CPoint& offset)
    : CControl(size, listener, tag, background), toDisplay(toDisplay), offset(offset)
{}

bool CSplashScreen::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CSplashScreen") == 0 || CControl::isTypeOf(s);
}

void CSplashScreen::draw(CDrawContext* context)
{
    // Hidden, the hot area shows nothing of its own (the window's background has its look).
    if (shown && background) {
        background->draw(context, toDisplay, offset, 1.0f);
    }
    setDirty(false);
}

CMouseEventResult CSplashScreen::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (shown) {
        if (toDisplay.pointInside(where)) {
            show(false);
        }
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (!buttons.isLeftButton()) {
        return kMouseEventNotHandled;
    }
    show(true);
    // No release wanted: it would close the picture again at once.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void CSplashScreen::show(bool state)
{
    shown = state;
    if (CFrame* frame = getFrame()) {
        if (state) {
            frame->setModalView(this);
        } else if (frame->getModalView() == this) {
            frame->setModalView(nullptr);
        }
        frame->invalidRect(parentToFrame(toDisplay));
    }
}

} // namespace VSTGUI
