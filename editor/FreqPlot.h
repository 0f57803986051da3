#pragma once

#include <vstgui/vstgui.h>

namespace VSTGUI {

// The pattern curve over the whole pattern graph: value i of the curve (the figure-eight weight
// 1 - Type, 0 on the top edge, 1 on the bottom edge) at x = 4 i.
// [UI thread] Setter, drawing and destruction.
class FreqPlot : public CView
{
public:
    // frame only names the pixel format of the offscreen each drawing makes; may be null.
    FreqPlot(CRect size, CFrame* frame);
    ~FreqPlot() override = default;

    // curve: the graph's 146 values, not owned, read at every drawing; null draws no curve.
    // Asks for no redraw (the graph redraws after every change).
    void setData(double* curve) { data = curve; }

    // Draws the whole view; the update rectangle is not used.
    void drawRect(CDrawContext* context, const CRect& updateRect) override;

private:
    CFrame* frame;
    double* data = nullptr;
};

} // namespace VSTGUI
