// CustomAnimKnob: the film strip's sub-image count and drawing.
#include "editor/CustomAnimKnob.h"

#include <vstgui/CBitmap.h>

#include <cmath>
#include <cstring>

namespace VSTGUI {

CustomAnimKnob::CustomAnimKnob(const CRect& size, CControlListener* listener, int32 tag,
                               int32 subPixmaps, CCoord heightOfOneImage, CBitmap* background,
                               const CPoint& offset)
    : CustomKnob(size, listener, tag, background, nullptr, offset, 0)
{
    setNumSubPixmaps(subPixmaps);
    setHeightOfOneImage(heightOfOneImage);
    insetValue = 0;
}

CustomAnimKnob::CustomAnimKnob(const CustomAnimKnob& knob) : CustomKnob(knob), IMultiBitmapControl()
{
    setNumSubPixmaps(knob.subPixmaps);
    setHeightOfOneImage(knob.heightOfOneImage);
}

CustomAnimKnob::~CustomAnimKnob() = default;

bool CustomAnimKnob::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CustomAnimKnob") == 0 || CustomKnob::isTypeOf(s);
}

CView* CustomAnimKnob::newCopy() const
{
    return new CustomAnimKnob(*this);
}

void CustomAnimKnob::draw(CDrawContext* context)
{
    if (!background) {
        return;
    }
    CPoint where(0, 0);
    const CCoord h = heightOfOneImage;
    if (value >= 0 && h > 0) {
        // The top of the sub-image: floor(value x h x (n - 1)) rounded down to a whole
        // sub-image, in floating point so that no value can overflow an integer.
        CCoord y = std::floor(value * h * (subPixmaps - 1));
        const CCoord step = std::trunc(h);
        if (step >= 1) {
            y -= std::fmod(y, step);
        }
        where.y = y;
    }
    background->draw(context, size, where, 1.0f);
    setDirty(false);
}

bool CustomAnimKnob::sizeToFit()
{
    if (!background) {
        return false;
    }
    CRect rect = size;
    rect.setWidth(background->getWidth());
    rect.setHeight(heightOfOneImage);
    setViewSize(rect, true);
    setMouseableArea(rect);
    return true;
}

void CustomAnimKnob::setBackground(CBitmap* bitmap)
{
    CustomKnob::setBackground(bitmap);
    if (heightOfOneImage == 0) {
        heightOfOneImage = size.getHeight();
    }
    if (bitmap && heightOfOneImage != 0) {
        countSubPixmaps(*bitmap);
    }
}

void CustomAnimKnob::setHeightOfOneImage(const CCoord& height)
{
    IMultiBitmapControl::setHeightOfOneImage(height);
    if (background && height != 0) {
        countSubPixmaps(*background);
    }
}

void CustomAnimKnob::setNumSubPixmaps(int32 count)
{
    IMultiBitmapControl::setNumSubPixmaps(count);
    invalid();
}

void CustomAnimKnob::countSubPixmaps(const CBitmap& strip)
{
    // A quotient no 32-bit count can hold (a NaN, or a sub-image height near 0) gives no
    // sub-images rather than an undefined conversion.
    const double count = std::trunc(strip.getHeight() / heightOfOneImage);
    const bool representable = count > -2147483649.0 && count < 2147483648.0;
    setNumSubPixmaps(representable ? static_cast<int32>(count) : 0);
}

} // namespace VSTGUI
