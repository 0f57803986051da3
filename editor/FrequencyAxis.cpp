/*
 * Converts frequency to pixel and back with two inverse formulas that share one axis width.
 */
#include "editor/FrequencyAxis.h"

#include <cmath>

namespace VSTGUI {

namespace {

constexpr double kAxisWidth = 580;

} // namespace

double FrequencyToPixel(double f)
{
    return std::log10(f / 20) / std::log10(1000.0) * kAxisWidth;
}

double PixelToFrequency(double x)
{
    return 20 * std::pow(10.0, x / kAxisWidth * std::log10(1000.0));
}

} // namespace VSTGUI
