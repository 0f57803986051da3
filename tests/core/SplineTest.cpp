#include "core/Spline.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<double> spline(std::vector<SPoint> points, int n)
{
    std::vector<double> curve(std::max(n, 0) + 1, -7.0); // one guard element past n
    Spline(curve.data(), points.data(), static_cast<int>(points.size()), n);
    return curve;
}

TEST(Spline, EqualValuesGiveAFlatCurve)
{
    const auto curve = spline({{8.5, 0.5}, {170, 0.5}, {1700, 0.5}}, 4096);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(curve[i], 0.5) << "sample " << i;
    EXPECT_EQ(curve[4096], -7.0) << "wrote past n";
}

TEST(Spline, RiseAndFallPeaksExactlyAtTheMiddlePoint)
{
    const auto curve = spline({{10, 0}, {100, 1}, {1000, 0}}, 4096);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(curve[i], 0.0) << "below the first point, sample " << i;
    for (int i = 1001; i < 4096; ++i)
        ASSERT_EQ(curve[i], 0.0) << "beyond the last point, sample " << i;
    EXPECT_NEAR(curve[10], 0.0, 1e-12);
    EXPECT_NEAR(curve[100], 1.0, 1e-12);
    EXPECT_EQ(std::max_element(curve.begin(), curve.begin() + 4096) - curve.begin(), 100);
    // Zero slope at the extremum: the neighbours fall off symmetrically to first order.
    EXPECT_LT(curve[99], curve[100]);
    EXPECT_LT(curve[101], curve[100]);
    // No overshoot anywhere.
    for (int i = 0; i < 4096; ++i)
        ASSERT_TRUE(curve[i] >= -1e-12 && curve[i] <= 1 + 1e-12) << "sample " << i;
}

TEST(Spline, MonotoneDataGivesAMonotoneCurveThroughThePoints)
{
    const std::vector<SPoint> points = {{8.5, 0.0}, {170.7, 0.5}, {1706.7, 1.0}};
    const auto curve = spline(points, 4096);
    for (int i = 1; i < 4096; ++i)
        ASSERT_GE(curve[i], curve[i - 1]) << "sample " << i;
    EXPECT_EQ(curve[8], 0.0);
    EXPECT_EQ(curve[1707], 1.0);
}

TEST(Spline, SampleExactlyAtAPointEndsTheSegmentThere)
{
    // Point at x = 100: sample 100 is still on the first segment and meets the point's y.
    const auto curve = spline({{10, 0.2}, {100, 0.9}, {1000, 0.4}}, 2000);
    EXPECT_NEAR(curve[100], 0.9, 1e-12);
}

TEST(Spline, NarrowSegmentIsUsedForTheSampleAfterIt)
{
    // Points 20.2 and 20.7 lie within one sample. Sample 21 is past both, but the segment test
    // advances once per sample, so sample 21 extrapolates the narrow segment's cubic: with zero
    // end slopes (the middle point is a maximum) that cubic is 3t^2 - 2t^3 in the domain.
    const auto curve = spline({{20.2, 0.0}, {20.7, 1.0}, {100, 0.0}}, 200);
    const double u0 = std::log10(21.2), u1 = std::log10(21.7),
                 t = (std::log10(22.0) - u0) / (u1 - u0);
    EXPECT_NEAR(curve[21], 3 * t * t - 2 * t * t * t, 1e-7); // the power basis loses digits here
    EXPECT_GT(curve[22], 0.9) << "sample 22 moves on to the wide segment";
    EXPECT_LT(curve[22], 1.0);
}

TEST(Spline, NothingWrittenForNonPositiveN)
{
    EXPECT_EQ(spline({{1, 1}, {2, 2}}, 0)[0], -7.0);
    EXPECT_EQ(spline({{1, 1}, {2, 2}}, -3)[0], -7.0);
}

// The same spline evaluated entirely in double precision.
std::vector<double> splineLinInDouble(const std::vector<SPoint>& p, int n)
{
    std::vector<double> out(n);
    const auto u = [](double x) { return x + 1; };
    int j = 0;
    double upper = 0, s0 = 0, a = 0, b = 0, c = 0, d = 0;
    for (int i = 0; i < n; ++i) {
        if (p[0].x > i) {
            out[i] = p[0].y;
            continue;
        }
        if (i > p.back().x) {
            out[i] = p.back().y;
            continue;
        }
        if (j == 0 || i + 1.0 > upper) {
            const double u0 = u(p[j].x), u1 = u(p[j + 1].x), dx = u1 - u0, dy = p[j + 1].y - p[j].y;
            double s1 = 0;
            if (j + 2 < static_cast<int>(p.size())) {
                const double dy2 = p[j + 2].y - p[j + 1].y;
                const double q = (u(p[j + 2].x) - u1) / dy2 + dx / dy;
                if (dy2 != 0 && dy != 0 && q != 0 && dy2 * dy >= 0)
                    s1 = 2 / q;
            }
            const double f0 = -2 * (s1 + 2 * s0) / dx + 6 * dy / (dx * dx);
            const double f1 = 2 * (2 * s1 + s0) / dx - 6 * dy / (dx * dx);
            d = (f1 - f0) / 6 / dx;
            c = (u1 * f0 - u0 * f1) / 2 / dx;
            b = (dy - (u1 * u1 - u0 * u0) * c - (u1 * u1 * u1 - u0 * u0 * u0) * d) / dx;
            a = p[j].y - u0 * b - u0 * u0 * c - u0 * u0 * u0 * d;
            s0 = s1;
            upper = u1;
            ++j;
        }
        const double v = i + 1.0;
        out[i] = a + b * v + c * v * v + d * v * v * v;
    }
    return out;
}

TEST(SplineLin, MatchesTheDoublePrecisionFormula)
{
    const std::vector<SPoint> points = {{3.0, 0.7}, {55.25, 0.25}, {131.5, 0.9}};
    std::vector<double> curve(146);
    std::vector<SPoint> copy = points;
    SplineLin(curve.data(), copy.data(), 3, 146);
    const auto reference = splineLinInDouble(points, 146);
    for (int i = 0; i < 146; ++i)
        ASSERT_NEAR(curve[i], reference[i], 1e-9) << "sample " << i;
    EXPECT_NEAR(curve[54], 0.25, 0.01);
}

} // namespace
