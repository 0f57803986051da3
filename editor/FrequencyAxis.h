#pragma once

// The pattern graph's logarithmic frequency axis: three decades, 20 Hz at x 0 to 20 kHz at
// x 580 (graph pixels from its left edge). 580 belongs to the axis, not to any view's width.
// [any thread] Pure; no guard against f <= 0 (NaN or -infinity come back).
namespace VSTGUI {

// log10(f / 20) / log10(1000) x 580.
double FrequencyToPixel(double f);
// 20 x 10^(x / 580 x log10(1000)).
double PixelToFrequency(double x);

} // namespace VSTGUI
