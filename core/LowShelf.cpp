#include "core/LowShelf.h"

#include <cmath>

namespace PlugIn {

double shelfCoefficient(double corner, double sampleRate)
{
    const double wd = 628.3185307179587 / sampleRate; // 2 pi x 100 Hz in radians per sample
    return (1.0 + corner * std::tan(-wd / 2.0)) / (1.0 + corner * std::tan(wd / 2.0));
}

} // namespace PlugIn
