/*
 * Paints a FreqPlot into an off-screen canvas and measures the result. The tests hand it 146 curve
 * values, spread at 4-pixel steps over 580 pixels, then look up inked rows or line centres in
 * chosen columns. Values grow downwards, so 0.25 on a height of 100 belongs at y 25.
 */
#include "editor/FreqPlot.h"

#include "PlotCanvas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VSTGUI;
using tessavine::test::PlotCanvas;

namespace {

constexpr int16_t kW = 580;
constexpr int16_t kH = 100;

} // namespace

TEST(FreqPlot, CurveValueZeroIsTheTopEdgeAndOneTheBottomEdge)
{
    struct Case
    {
        double value;
        double y; // where the 2-pixel line is centred
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{1.0, kH}, Case{0.5, kH * 0.5}, Case{0.25, 25}}) {
        SCOPED_TRACE(c.value);
        PlotCanvas canvas(kW, kH);
        std::vector<double> curve(146, c.value);
        auto* plot = new FreqPlot(CRect(0, 0, kW, kH), canvas.frame());
        plot->setData(curve.data());
        canvas.add(plot);
        canvas.paint();
        for (int x : {10, 300, 578}) {
            const std::vector<double> lines = canvas.lines(x);
            ASSERT_EQ(lines.size(), 1u) << "x " << x;
            // Half the line lies outside the view at the edges.
            const double expected = c.y == 0 ? 0.5 : c.y == kH ? kH - 0.5 : c.y;
            EXPECT_NEAR(lines[0], expected, 0.5) << "x " << x;
        }
        // A y equal to the height lies one row past the last, so the bottom-edge case reads row 99
        // instead.
        EXPECT_EQ(canvas.pixel(300, static_cast<int>(c.y == kH ? kH - 1 : c.y)).red, 127);
    }
}

TEST(FreqPlot, FollowsTheCurveAtTheGridAndDrawsNothingWithoutOne)
{
    PlotCanvas canvas(kW, kH);
    std::vector<double> curve(146);
    for (int i = 0; i < 146; ++i) {
        // Samples sit 4 pixels apart: index 72 at x 288 still holds 0.2 and index 73 at x 292
        // already 0.8.
        curve[i] = i < 73 ? 0.2 : 0.8; // a step between x 288 and 292
    }
    auto* plot = new FreqPlot(CRect(0, 0, kW, kH), canvas.frame());
    canvas.add(plot);
    canvas.paint();
    EXPECT_TRUE(canvas.inkRows(300).empty());

    plot->setData(curve.data());
    canvas.paint();
    EXPECT_NEAR(canvas.lines(100)[0], 20, 0.5);
    EXPECT_NEAR(canvas.lines(400)[0], 80, 0.5);
    // The step's segment runs from (288, 20) to (292, 80): column 290 is inked around y 50.
    const std::vector<int> rows = canvas.inkRows(290);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), 50);
    EXPECT_GE(rows.back(), 50);
}
