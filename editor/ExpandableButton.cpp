// The microphone-model selector.
#include "editor/ExpandableButton.h"

#include <cmath>
#include <cstring>

namespace VSTGUI {

ExpandableButton::ExpandableButton(const CRect& size, CControlListener* listener, int32 tag,
                                   int32 subPixmaps, CBitmap* background, CBitmap* selectorBitmap,
                                   int32 listTop, int32 stripTop)
    : CControl(size, listener, tag, background), selectorBitmap(selectorBitmap), listTop(listTop),
      stripTop(stripTop)
{
    if (selectorBitmap) {
        selectorBitmap->remember();
    }
    const CCoord stripHeight = background ? background->getHeight() : 0;
    heightOfOneImage = stripHeight / static_cast<float>(subPixmaps);
    this->subPixmaps = subPixmaps;
    setWantsFocus(true);
    setTransparency(true);
}

ExpandableButton::ExpandableButton(const ExpandableButton& other)
    : CControl(other), IMultiBitmapControl(other), selectorBitmap(other.selectorBitmap),
      listTop(other.listTop), stripTop(other.stripTop), expanded(other.expanded),
      hoverRow(other.hoverRow)
{
    if (selectorBitmap) {
        selectorBitmap->remember();
    }
}

ExpandableButton::~ExpandableButton()
{
    if (selectorBitmap) {
        selectorBitmap->forget();
    }
}

bool ExpandableButton::isTypeOf(const char* s) const
{
    return std::strcmp(s, "ExpandableButton") == 0 || CControl::isTypeOf(s);
}

CMouseEventResult ExpandableButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton) || !(where.y - size.top <= heightOfOneImage)) {
        return kMouseEventNotHandled;
    }
    expanded = true;
    setDirty(true);
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult ExpandableButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (where.x - size.left < 0 || where.x - size.right > 0) {
        hoverRow = -1;
    } else {
        // With h 0 (a strip image that did not load) the quotient is infinite or not a
        // number: no row, rather than an undefined conversion.
        const double row = (where.y - (listTop + size.top)) / heightOfOneImage;
        hoverRow = row > -2147483649.0 && row < 2147483648.0 ? static_cast<int32>(row) : -1;
    }
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult ExpandableButton::onMouseUp(CPoint& where, const CButtonState&)
{
    // Row 0 gives -1; a quotient that is not a number fails every comparison below.
    const float entry =
        static_cast<float>(std::floor((where.y - (listTop + size.top)) / heightOfOneImage - 1));
    if (entry < static_cast<float>(subPixmaps) && entry >= 0 && size.left <= where.x &&
        where.x <= size.right) {
        beginEdit();
        // Written directly: an entry past the range (after setNumSubPixmaps) is not clamped.
        value = entry;
        valueChanged();
        endEdit();
    }
    expanded = false;
    setDirty(true);
    invalid();
    return kMouseEventHandled;
}

void ExpandableButton::draw(CDrawContext* context)
{
    const CCoord h = heightOfOneImage;
    if (background) {
        const CRect strip(size.left, size.top + stripTop, size.right, size.top + stripTop + h);
        background->draw(context, strip, CPoint(0, value * h), 1.0f);
    }
    if (expanded && selectorBitmap) {
        selectorBitmap->draw(context, size, CPoint(0, 0), 1.0f);
    }
    // Only over the open list: closed, the control still spans the LEDs and meters below its
    // strip, and the pointer's last row there must not shade them.
    if (expanded && hoverRow > 0 && hoverRow <= subPixmaps) {
        context->setFillColor(CColor(50, 50, 50, 40));
        context->setFrameColor(CColor(50, 50, 50, 0));
        const CRect row(size.left, size.top + listTop + hoverRow * h, size.right,
                        size.top + listTop + (hoverRow + 1) * h);
        context->drawRect(row, kDrawFilledAndStroked);
    }
    setDirty(false);
}

bool ExpandableButton::sizeToFit()
{
    if (!background) {
        return false;
    }
    CRect fitted(size.left, size.top, size.left + background->getWidth(),
                 size.top + heightOfOneImage);
    setViewSize(fitted, true);
    setMouseableArea(fitted);
    return true;
}

void ExpandableButton::setNumSubPixmaps(int32 count)
{
    subPixmaps = count;
    invalid();
}

} // namespace VSTGUI
