// Level meters.
#include <vstgui/CBitmap.h>
#include <vstgui/CVuMeter.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VSTGUI {

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed,
                   int32 style)
    : CControl(size), onBitmap(onBitmap), offBitmap(offBitmap), nbLed(nbLed)
{
    // The meter keeps its own reference to each bitmap, given back in the destructor; either may
    // be null, and draw then leaves that part out.
    if (onBitmap) {
        onBitmap->remember();
    }
    if (offBitmap) {
        offBitmap->remember();
    }
    if (style != kVertical) {
        std::fprintf(stderr, "vstgui stand-in: meter style %d is not supported; drawn vertical\n",
                     style);
    }
}

CVuMeter::~CVuMeter()
{
    if (onBitmap) {
        onBitmap->forget();
    }
    if (offBitmap) {
        offBitmap->forget();
    }
}

bool CVuMeter::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CVuMeter") == 0 || CControl::isTypeOf(s);
}

void CVuMeter::draw(CDrawContext* context)
{
    // A rise shows at once, a fall by at most one step per drawing; a value that is not a
    // number falls like silence.
    const float falling = shown - decreaseStep;
    shown = value >= falling ? value : falling;
    // Negated so that a NaN in shown also ends at vmin.
    if (!(shown > vmin)) {
        shown = vmin;
    } else if (shown > vmax) {
        shown = vmax;
    }
    const CCoord height = size.getHeight();
    // Rounds down to whole LEDs: 0.55 with 10 LEDs lights 5, and at a height of 100 they take up
    // 50. Without LEDs both values are 0, which also avoids dividing by zero.
    const int32 lit = nbLed > 0 ? static_cast<int32>(std::floor(shown * nbLed)) : 0;
    const CCoord litHeight = nbLed > 0 ? lit * (height / nbLed) : 0;
    const CCoord split = size.bottom - litHeight;
    if (offBitmap && litHeight < height) {
        offBitmap->draw(context, CRect(size.left, size.top, size.right, split), CPoint(0, 0));
    }
    if (onBitmap && litHeight > 0) {
        // The source starts as far down the bitmap as the split lies below the top, here 50, so
        // lit and unlit LEDs line up.
        onBitmap->draw(context, CRect(size.left, split, size.right, size.bottom),
                       CPoint(0, height - litHeight));
    }
    setDirty(false);
}

} // namespace VSTGUI
