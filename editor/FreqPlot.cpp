/*
 * Draws the pattern curve as one antialiased line, from an array it reads but does not own. Each
 * drawing renders into a fresh offscreen, copies it into the view's rectangle and releases it.
 */
#include "editor/FreqPlot.h"

#include "editor/GraphGrid.h"

namespace VSTGUI {

FreqPlot::FreqPlot(CRect size, CFrame* frame) : CView(size), frame(frame) {}

void FreqPlot::drawRect(CDrawContext* context, const CRect&)
{
    if (data != nullptr) {
        const CCoord h = size.getHeight();
        COffscreenContext* offscreen = COffscreenContext::create(frame, size.getWidth(), h);
        offscreen->setDrawMode(kAntiAliasing);
        // Values run from 0 at the top to 1 at the bottom, so 0.25 at height 400 lies at y 100.
        offscreen->moveTo(CPoint(0, h * data[0]));
        offscreen->beginDraw();
        offscreen->setLineWidth(2);
        // The first two segments are darker: the curve's start stands out at the left edge.
        offscreen->setFrameColor(CColor(80, 80, 80, 255));
        offscreen->lineTo(CPoint(0, h * data[0]));
        offscreen->setFrameColor(CColor(100, 100, 100, 255));
        offscreen->lineTo(CPoint(kGraphGridStep, h * data[1]));
        offscreen->setFrameColor(CColor(127, 127, 127, 255));
        // Points 0 and 1 are already drawn in their own colours; the last of the 146 points lies
        // at x 4 x 145 = 580.
        for (int i = 2; i < kGraphGridPoints; ++i) {
            offscreen->lineTo(CPoint(kGraphGridStep * i, h * data[i]));
        }
        offscreen->endDraw();
        offscreen->copyFrom(context, size, CPoint(0, 0));
        offscreen->forget();
    }
    CView::draw(context);
}

} // namespace VSTGUI
