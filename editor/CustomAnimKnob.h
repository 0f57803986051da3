// A CustomKnob drawn from a film strip: its background is a vertical strip of equally tall
// sub-images, one per value step, of which it shows the one of its value.
#pragma once

#include "editor/CustomKnob.h"

#include <vstgui/IMultiBitmapControl.h>

namespace VSTGUI {

// [UI thread] Behaves as CustomKnob (see there) with no handle and no vector drawing. With a
// background, the sub-image count always follows the strip: its height divided by the
// sub-image height, truncated. A strip that failed to load (height 0) shows nothing.
class CustomAnimKnob : public CustomKnob, public IMultiBitmapControl
{
public:
    // subPixmaps sub-images of heightOfOneImage pixels each in the strip background (may be
    // null); offset is the bitmap offset of CustomKnob.
    CustomAnimKnob(const CRect& size, CControlListener* listener, int32 tag, int32 subPixmaps,
                   CCoord heightOfOneImage, CBitmap* background, const CPoint& offset);
    // Copies the knob; the sub-image count is computed again from the strip.
    CustomAnimKnob(const CustomAnimKnob& knob);
    ~CustomAnimKnob() override;

    bool isTypeOf(const char* s) const override;
    CView* newCopy() const override;

    // Sub-image floor((n - 1) x value) of n for a value in 0..1 (the first for a value below
    // 0), drawn into the rectangle; clears the dirty state. Nothing without a background.
    void draw(CDrawContext* context) override;
    // Takes the strip's width and the sub-image height, keeping the top-left corner; false
    // without a background.
    bool sizeToFit() override;
    // A sub-image height of 0 becomes the view's height; the count is computed from the
    // strip.
    void setBackground(CBitmap* bitmap) override;

    // With a background and a height other than 0, the count is computed from the strip.
    void setHeightOfOneImage(const CCoord& height) override;
    // Stores the count and repaints.
    void setNumSubPixmaps(int32 count) override;

private:
    void countSubPixmaps(const CBitmap& strip);
};

} // namespace VSTGUI
