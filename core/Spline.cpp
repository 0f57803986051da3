#include "core/Spline.h"

#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

// The cubic A + B u + C u^2 + D u^3 of one segment, with the slope it hands to the next.
struct Segment
{
    double a = 0, b = 0, c = 0, d = 0;
    double rightSlope = 0;
};

// Segment j from points[j] to points[j + 1]; leftSlope is the previous segment's right slope.
template <typename Domain>
Segment makeSegment(const SPoint* points, int count, int j, double leftSlope, Domain u)
{
    const double u0 = u(points[j].x), u1 = u(points[j + 1].x);
    const double dx = u1 - u0;
    const double dy = points[j + 1].y - points[j].y;

    // Harmonic mean of the neighbouring secant slopes, zero at an extremum and at the last point.
    double s1 = 0;
    if (j + 1 != count - 1) {
        const double u2 = u(points[j + 2].x);
        const double dy2 = points[j + 2].y - points[j + 1].y;
        if (dy2 != 0 && dy != 0) {
            const double q = (u2 - u1) / dy2 + dx / dy;
            if (q != 0 && !(dy2 * dy < 0))
                s1 = 2 / q;
        }
    }
    const double s0 = leftSlope;

    const double f0 = -2 * (s1 + 2 * s0) / dx + 6 * dy / (dx * dx);
    const double f1 = 2 * (2 * s1 + s0) / dx - 6 * dy / (dx * dx);

    Segment seg;
    seg.d = (f1 - f0) * 0.16666666666666666 / dx;
    seg.c = (u1 * f0 - u0 * f1) * 0.5 / dx;
    seg.b = (dy - (u1 * u1 - u0 * u0) * seg.c - (std::pow(u1, 3) - std::pow(u0, 3)) * seg.d) / dx;
    seg.a = points[j].y - u0 * seg.b - u0 * seg.c * u0 - u0 * seg.d * u0 * u0;
    seg.rightSlope = s1;
    return seg;
}

// The loop both splines share. testValue(i) decides when the next segment starts; evaluate(seg, i)
// gives the curve at sample i.
template <typename Domain, typename TestValue, typename Evaluate>
void fill(double* dst, SPoint* points, int count, int n, Domain u, TestValue testValue,
          Evaluate evaluate)
{
    assert(count >= 2 && "a spline needs at least two points");
    int j = 0;
    double upper = 0;
    Segment seg;
    for (int i = 0; i < n; ++i) {
        if (points[0].x > i) {
            dst[i] = points[0].y;
        } else if (i > points[count - 1].x) {
            dst[i] = points[count - 1].y;
        } else {
            if (j == 0 || testValue(i) > upper) {
                seg = makeSegment(points, count, j, seg.rightSlope, u);
                upper = u(points[j + 1].x);
                ++j;
            }
            dst[i] = evaluate(seg, i);
        }
    }
}

} // namespace

void Spline(double* dst, SPoint* points, int count, int n)
{
    const auto u = [](double x) { return std::log10(x + 1); };
    // The segment test takes the single-precision value of i + 1, then log10 in double.
    const auto testValue = [](int i) {
        return std::log10(static_cast<double>(static_cast<float>(i) + 1.0f));
    };
    const auto evaluate = [](const Segment& s, int i) {
        const double v = std::log10(i + 1.0);
        return ((s.a + s.b * v) + s.c * v * v) + v * (s.d * v * v);
    };
    fill(dst, points, count, n, u, testValue, evaluate);
}

void SplineLin(double* dst, SPoint* points, int count, int n)
{
    assert(n <= 1290 && "the cube of n must fit in 32 bits");
    const auto u = [](double x) { return x + 1; };
    const auto testValue = [](int i) { return static_cast<double>(static_cast<float>(i) + 1.0f); };
    const auto evaluate = [](const Segment& s, int i) {
        const double v = i + 1.0;
        const int32_t square = (i + 1) * (i + 1);
        const int32_t cube = square * (i + 1);
        return ((s.a + v * s.b) + static_cast<double>(square) * s.c) +
               static_cast<double>(cube) * s.d;
    };
    fill(dst, points, count, n, u, testValue, evaluate);
}
