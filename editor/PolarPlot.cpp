#include "editor/PolarPlot.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr int32 kIdealPoints = 64;
constexpr double kPi = 3.14159265358979323846;

// The angle of point i of n: the quotient in single precision, the rest in double.
double angleOf(int32 i, int32 n)
{
    return static_cast<double>(static_cast<float>(i) / static_cast<float>(n)) * kPi * 2;
}

} // namespace

PolarPlot::PolarPlot(CRect size, CFrame* frame)
    : CView(size), frame(frame), centerX(static_cast<float>((size.right - size.left) * 0.5)),
      centerY(static_cast<float>((size.bottom - size.top) * 0.5))
{}

void PolarPlot::setMicrophonePolar(int list, std::vector<double>* data)
{
    if (list == 6) {
        omniPolar = data;
    } else if (list == 7) {
        eightPolar = data;
    }
    if (omniPolar != nullptr && eightPolar != nullptr) {
        pointCount = listPoints();
    }
}

int32 PolarPlot::listPoints() const
{
    if (omniPolar == nullptr || eightPolar == nullptr) {
        return 0;
    }
    return static_cast<int32>(std::min(omniPolar->size(), eightPolar->size()));
}

CPoint PolarPlot::patternPoint(int32 i, int32 n, float r) const
{
    const double a = angleOf(i, n);
    return CPoint(centerX + static_cast<float>(std::sin(a)) * r,
                  centerY - static_cast<float>(std::cos(a)) * r);
}

void PolarPlot::draw(CDrawContext* context)
{
    const CCoord h = size.getHeight();
    COffscreenContext* offscreen = COffscreenContext::create(frame, size.getWidth(), h);
    offscreen->setFrameColor(CColor(120, 120, 120, 255));
    offscreen->setDrawMode(kAntiAliasing);
    offscreen->setLineWidth(1.5);
    const int32 radius = static_cast<int32>(h * 0.5 - 2);
    const float v = value;

    // Both lists set but one of them empty has no point to draw: the ideal pattern stands in,
    // as for missing data. The test looks at the lists themselves: after an ideal pass
    // pointCount says 64 whatever the lists hold.
    const int32 measuredPoints = listPoints();
    const bool measured = measuredPoints > 0;
    pointCount = measured ? measuredPoints : kIdealPoints;
    const int32 n = pointCount;
    const auto pointAt = [&](int32 i) {
        double mix;
        if (measured) {
            const float omniWeight = 1 - v;
            mix = (omniWeight * (*omniPolar)[i] + v * (*eightPolar)[i]) * radius;
        } else {
            mix = ((1.0 - v) + v * std::cos(angleOf(i, n))) * radius;
        }
        return patternPoint(i, n, std::fabs(static_cast<float>(mix)));
    };

    // Traced backwards and closed.
    offscreen->moveTo(pointAt(n - 1));
    offscreen->beginDraw();
    for (int32 i = n - 2; i >= 0; --i) {
        offscreen->lineTo(pointAt(i));
    }
    offscreen->lineTo(pointAt(n - 1));
    offscreen->endDraw();
    offscreen->copyFrom(context, size, CPoint(0, 0));
    offscreen->forget();
    CView::draw(context);
}

} // namespace VSTGUI
