#pragma once

#include <vstgui/vstgui.h>

#include <vector>

namespace VSTGUI {

// The directional pattern the pattern curve gives at one frequency: the magnitude of the mix
// (1 - v) omni + v figure-eight of the two models' polar data, drawn around the view's centre
// (angle 0 at the top, clockwise; 1.0 reaches the radius, half the height less 2, whole
// pixels). While either model's data is missing (or empty) the ideal first-order pattern
// (1 - v) + v cos(a) stands in, with 64 points.
// [UI thread] Setters, drawing and destruction. The plot never asks for a redraw itself.
class PolarPlot : public CView
{
public:
    // frame only names the pixel format of the offscreen each drawing makes; may be null.
    PolarPlot(CRect size, CFrame* frame);
    ~PolarPlot() override = default;

    // The figure-eight weight v (0 pure omni, 1 pure figure-eight).
    void setValue(float v) { value = v; }
    float getValue() const { return value; }
    // list 6: the omni model's polar list, 7: the figure-eight model's; other lists set
    // nothing. The lists are not owned and must outlive the plot (they live in the
    // microphone store). Once both are set, the smaller size is the number of points drawn.
    void setMicrophonePolar(int list, std::vector<double>* data);
    // The number of points of the last pattern: the smaller list's size, or 64 after a
    // drawing of the ideal pattern.
    int32 getPointCount() const { return pointCount; }

    void draw(CDrawContext* context) override;

private:
    // The smaller list's size, 0 while either list is missing.
    int32 listPoints() const;
    CPoint patternPoint(int32 i, int32 n, float r) const;

    CFrame* frame;
    float centerX;
    float centerY;
    float value = 0;
    int32 pointCount = 0;
    std::vector<double>* omniPolar = nullptr;
    std::vector<double>* eightPolar = nullptr;
};

} // namespace VSTGUI
