// Two-state movie buttons.
#include <vstgui/CBitmap.h>
#include <vstgui/CMovieButton.h>

#include <cstring>

namespace VSTGUI {

CMovieButton::CMovieButton(const CRect& size, CControlListener* listener, int32 tag,
                           CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{}

bool CMovieButton::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CMovieButton") == 0 || CControl::isTypeOf(s);
}

void CMovieButton::draw(CDrawContext* context)
{
    if (background) {
        // "On" only exactly at the maximum, as the rest of the editor reads the value.
        const CCoord y = offset.y + (value == vmax ? size.getHeight() : 0);
        background->draw(context, size, CPoint(offset.x, y), 1.0f);
    }
    setDirty(false);
}

CMouseEventResult CMovieButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton()) {
        return kMouseEventNotHandled;
    }
    beginEdit();
    value = value == vmax ? vmin : vmax;
    valueChanged();
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult CMovieButton::onMouseMoved(CPoint&, const CButtonState&)
{
    // Never flips back when dragged outside: one change per click.
    return kMouseEventHandled;
}

CMouseEventResult CMovieButton::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
