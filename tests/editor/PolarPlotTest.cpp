#include "editor/PolarPlot.h"

#include "PlotCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;
using tessavine::test::PlotCanvas;

namespace {

// The graph's plot size: centre (60, 60), radius 58. Placed at (10, 20) in the canvas to show
// that the plot draws in its own rectangle.
constexpr double kLeft = 10;
constexpr double kTop = 20;
constexpr double kPi = 3.14159265358979323846;

struct Place
{
    double x, y; // plot coordinates
};

// The pixel at a place in plot coordinates, or one of its eight neighbours, is inked.
bool inkNear(const PlotCanvas& canvas, Place p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const carbon::Pixel px =
                canvas.pixel(static_cast<int>(kLeft + p.x) + dx, static_cast<int>(kTop + p.y) + dy);
            if (px.red != 255 || px.green != 255 || px.blue != 255) {
                return true;
            }
        }
    }
    return false;
}

// The point at angle degrees (clockwise from the top) and distance r from the centre.
Place polar(double degrees, double r)
{
    const double a = degrees * kPi / 180;
    return {60 + std::sin(a) * r, 60 - std::cos(a) * r};
}

std::vector<double> cosineList(int n)
{
    std::vector<double> list(n);
    for (int i = 0; i < n; ++i) {
        list[i] = std::cos(2 * kPi * i / n);
    }
    return list;
}

} // namespace

TEST(PolarPlot, DrawsTheFirstOrderPatternsIdealOrMeasured)
{
    struct Case
    {
        const char* name;
        float v;
        std::vector<Place> inked;
        std::vector<Place> blank;
    };
    const Case cases[] = {
        {"omni: a circle",
         0,
         {polar(0, 58), polar(90, 58), polar(180, 58), polar(270, 58)},
         {polar(0, 0), polar(45, 40)}},
        {"figure-eight: two lobes touching at the centre",
         1,
         {polar(0, 58), polar(180, 58), polar(0, 0)},
         {polar(90, 58), polar(270, 58), polar(90, 20)}},
        {"cardioid: R at the top, the centre at the bottom",
         0.5f,
         {polar(0, 58), polar(90, 29), polar(270, 29), polar(0, 0)},
         {polar(180, 58), polar(180, 20)}},
        {"v 0.75: a lower lobe of R / 2",
         0.75f,
         {polar(0, 58), polar(180, 29)},
         {polar(180, 58), polar(180, 45), polar(90, 58)}},
    };
    std::vector<double> omni(360, 1.0);
    std::vector<double> eight = cosineList(360);
    for (bool measured : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (measured ? ", measured" : ", ideal"));
            PlotCanvas canvas(140, 160);
            auto* plot = new PolarPlot(CRect(kLeft, kTop, kLeft + 120, kTop + 120), nullptr);
            if (measured) {
                plot->setMicrophonePolar(6, &omni);
                plot->setMicrophonePolar(7, &eight);
            }
            plot->setValue(c.v);
            canvas.add(plot);
            canvas.paint();
            EXPECT_EQ(plot->getPointCount(), measured ? 360 : 64);
            for (const Place& p : c.inked) {
                EXPECT_TRUE(inkNear(canvas, p)) << "at " << p.x << ", " << p.y;
            }
            for (const Place& p : c.blank) {
                EXPECT_FALSE(inkNear(canvas, p)) << "at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST(PolarPlot, MissingOrEmptyDataDrawsTheIdealPatternAndTheShorterListSetsThePoints)
{
    PlotCanvas canvas(140, 160);
    auto* plot = new PolarPlot(CRect(kLeft, kTop, kLeft + 120, kTop + 120), nullptr);
    canvas.add(plot);
    plot->setValue(0);
    // Omni 72 values, all 0 but the first two; the figure-eight list is 36 long, so 36
    // points at 10 degrees: the second point lies at 10 degrees, not at 5.
    std::vector<double> omni(72, 0.0);
    omni[0] = omni[1] = 1;
    std::vector<double> eight(36, 0.0);
    std::vector<double> empty;

    plot->setMicrophonePolar(6, &omni);
    plot->setMicrophonePolar(9, &eight); // no such list
    canvas.paint();
    EXPECT_EQ(plot->getPointCount(), 64);
    EXPECT_TRUE(inkNear(canvas, polar(90, 58))); // the ideal circle

    plot->setMicrophonePolar(7, &eight);
    EXPECT_EQ(plot->getPointCount(), 36);
    canvas.paint();
    EXPECT_TRUE(inkNear(canvas, polar(10, 50)));
    EXPECT_FALSE(inkNear(canvas, polar(5, 50)));
    EXPECT_FALSE(inkNear(canvas, polar(90, 58)));

    plot->setMicrophonePolar(7, &empty);
    EXPECT_EQ(plot->getPointCount(), 0);
    // Twice: the first pass leaves the count at 64, which must not make the second one read
    // 64 values from the empty list.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        canvas.paint();
        EXPECT_EQ(plot->getPointCount(), 64);
        EXPECT_TRUE(inkNear(canvas, polar(90, 58)));
    }
}
