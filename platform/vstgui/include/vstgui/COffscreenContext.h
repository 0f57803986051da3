// Stand-in for VSTGUI 4.0's offscreen drawing context: a transparent pixel buffer that is
// drawn into like any context and then composited onto another.
#pragma once

#include <vstgui/CDrawContext.h>

namespace VSTGUI {

class CFrame;

class COffscreenContext : public CDrawContext
{
public:
    // A fully transparent offscreen of width x height pixels (rounded up), origin top left,
    // y down. The frame only names the pixel format and may be null. Forget it after use.
    static COffscreenContext* create(CFrame* frame, CCoord width, CCoord height);

    // Composites (source-over) the offscreen, starting at srcOffset, onto context at
    // destRect, through that context's translation and clip. Only destRect is touched.
    void copyFrom(CDrawContext* context, CRect destRect, CPoint srcOffset = CPoint(0, 0));

    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }

private:
    COffscreenContext(cairo_t* cr, CCoord width, CCoord height);
    CCoord width;
    CCoord height;
};

} // namespace VSTGUI
