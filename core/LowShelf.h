#pragma once

#include <cmath>

namespace PlugIn {

// The proximity-compensation low shelf: a one-pole low-pass of the input (unit gain at
// 0 Hz, a zero at the Nyquist frequency, corner near 100 Hz times `corner`), scaled by
// `boost` and added to the input. So the lowest frequencies rise by 1 + boost and the
// highest pass unchanged.
struct ShelfConstants
{
    double corner; // c
    double boost;  // b
};

// The shelf that matches a cardioid and a figure-eight model: +2.92 dB and +8.0 dB.
constexpr ShelfConstants kCardioidShelf{1.6666666666666667, 0.3999999999999999}; // 1/0.6, 1.4 - 1
constexpr ShelfConstants kFigureEightShelf{1.1389521640091116, 1.512};           // 1/0.878

// The low-pass state carried from sample to sample.
struct ShelfState
{
    double lastIn;  // previous input, offset included
    double lastOut; // previous low-pass output
};

// The low-pass coefficient a = (1 + c tan(-wd/2)) / (1 + c tan(wd/2)), wd = 2 pi 100 Hz
// / rate. It depends on the rate and the shelf only, so callers compute it once per run.
double shelfCoefficient(double corner, double sampleRate);

// One sample through the shelf with coefficient a (from shelfCoefficient). A sample that is
// not finite passes as it is, but leaves the state at rest (0): the recursion would otherwise
// carry it into every later sample. Finite samples never take that branch, so their results
// are unchanged.
// [any thread] never allocates.
inline double shelfStep(double x, double a, double boost, ShelfState& state)
{
    // The tiny offset keeps the recursion out of denormals in silence; it stays in the
    // state and in the output.
    const double xin = x + 1e-20;
    const double y = (1.0 - a) * 0.5 * (xin + state.lastIn) + a * state.lastOut;
    if (std::isfinite(y)) {
        state.lastOut = y;
        state.lastIn = xin;
    } else {
        state = ShelfState{0.0, 0.0};
    }
    return y * boost + xin;
}

} // namespace PlugIn
