/*
 * Computes levels and directional factors for three capsule models, and the gain of a low shelf.
 * Each model reduces the frequency to one dimensionless quantity, the wave number times a length,
 * and builds its free-field level, pattern and diffuse level on it, so the three agree. The
 * high-pass and low-pass factors enter only the free-field level, because the other two are
 * relative to the on-axis response. The models hold just their constructor values, so calls may
 * come in any order.
 */
#include "MicrophoneModels.h"

#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSpeedOfSound = 343.0; // m/s, air at 20 degrees C

double waveNumber(double frequency)
{
    return 2.0 * kPi * frequency / kSpeedOfSound;
}

// The sign is dropped because a level has no polarity; an amplitude of 0 gives minus infinity.
double toDb(double amplitude)
{
    return 20.0 * std::log10(std::fabs(amplitude));
}

// |H| of the first-order high-pass s / (s + w0) at frequency.
double highPass1(double frequency, double corner)
{
    const double r = frequency / corner;
    return r / std::sqrt(1.0 + r * r);
}

// |H| of the second-order low-pass w0^2 / (s^2 + s w0 / q + w0^2) at frequency.
double lowPass2(double frequency, double resonance, double q)
{
    const double r = frequency / resonance;
    const double real = 1.0 - r * r;
    const double imaginary = r / q;
    return 1.0 / std::sqrt(real * real + imaginary * imaginary);
}

} // namespace

PressureOmni::PressureOmni(double bodyRadius, double resonance, double q, double ventCorner)
    : bodyRadius(bodyRadius), resonance(resonance), q(q), ventCorner(ventCorner)
{}

// Stays between 0 and 1. At x = 1 it is 0.5: the on-axis factor is 1.5 (+3.5 dB) and the rear
// falls to 0.5 / 1.5, a third.
double PressureOmni::diffraction(double frequency) const
{
    const double x = waveNumber(frequency) * bodyRadius;
    return x * x / (1.0 + x * x);
}

double PressureOmni::freeFieldDb(double frequency) const
{
    return toDb((1.0 + diffraction(frequency)) * lowPass2(frequency, resonance, q) *
                highPass1(frequency, ventCorner));
}

double PressureOmni::pattern(double frequency, double theta) const
{
    const double b = diffraction(frequency);
    return (1.0 + b * std::cos(theta)) / (1.0 + b);
}

double PressureOmni::diffuseFieldDb(double frequency) const
{
    const double b = diffraction(frequency);
    return 10.0 * std::log10((1.0 + b * b / 3.0) / ((1.0 + b) * (1.0 + b)));
}

GradientEight::GradientEight(double pathLength, double stiffnessCorner)
    : pathLength(pathLength), stiffnessCorner(stiffnessCorner)
{}

double GradientEight::halfPath(double frequency) const
{
    return waveNumber(frequency) * pathLength / 2.0;
}

// The frequency must be above 0, since x = 0 would make sin x / x a 0 / 0.
double GradientEight::freeFieldDb(double frequency) const
{
    const double x = halfPath(frequency);
    return toDb(std::sin(x) / x * highPass1(frequency, stiffnessCorner));
}

double GradientEight::pattern(double frequency, double theta) const
{
    const double x = halfPath(frequency);
    return std::sin(x * std::cos(theta)) / std::sin(x);
}

double GradientEight::diffuseFieldDb(double frequency) const
{
    const double x = halfPath(frequency);
    // The mean of sin^2(x u) for u = cos theta from -1 to 1; directions spread evenly over the
    // sphere are uniform in u.
    const double meanSquare = 0.5 - std::sin(2.0 * x) / (4.0 * x);
    return 10.0 * std::log10(meanSquare / (std::sin(x) * std::sin(x)));
}

DelayCardioid::DelayCardioid(double pathLength, double stiffnessCorner)
    : pathLength(pathLength), stiffnessCorner(stiffnessCorner)
{}

double DelayCardioid::halfPath(double frequency) const
{
    return waveNumber(frequency) * pathLength / 2.0;
}

double DelayCardioid::freeFieldDb(double frequency) const
{
    const double y = halfPath(frequency);
    return toDb(std::sin(2.0 * y) / (2.0 * y) * highPass1(frequency, stiffnessCorner));
}

double DelayCardioid::pattern(double frequency, double theta) const
{
    const double y = halfPath(frequency);
    return std::sin(y * (1.0 + std::cos(theta))) / std::sin(2.0 * y);
}

double DelayCardioid::diffuseFieldDb(double frequency) const
{
    const double y = halfPath(frequency);
    const double meanSquare = 0.5 * (1.0 - std::sin(4.0 * y) / (4.0 * y));
    return 10.0 * std::log10(meanSquare / (std::sin(2.0 * y) * std::sin(2.0 * y)));
}

double proximityShelfDb(double frequency, double corner, double boost, double sampleRate)
{
    const double wd = 628.3185307179587 / sampleRate;
    const double t = std::tan(wd / 2.0);
    const double a = (1.0 - corner * t) / (1.0 + corner * t);
    // z^-1 on the unit circle. At 0 Hz it is 1 and lowPass is 1, so a boost of 1 gives +6.02 dB;
    // at half the sample rate it is -1, which makes lowPass 0 and the gain 0 dB.
    const std::complex<double> zInverse = std::polar(1.0, -2.0 * kPi * frequency / sampleRate);
    const std::complex<double> lowPass = (1.0 - a) * 0.5 * (1.0 + zInverse) / (1.0 - a * zInverse);
    return toDb(std::abs(1.0 + boost * lowPass));
}
