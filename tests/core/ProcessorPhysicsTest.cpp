// What a listener hears: a plane wave from angle theta reaches the omni capsule as s and the
// figure-eight capsule as cos(theta) s. The processor must turn that into the pattern the
// curve asks for.

#include "ProcessorRig.h"
#include "Signals.h"

#include "core/GFFT.h"
#include "core/ParameterTable.h"
#include "core/Spline.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace tessavine::test;

namespace {

constexpr int32_t kLatency = 8192;
constexpr int32_t kHop = 4096;
constexpr double kRate = 48000.0;

struct PlaneWave
{
    std::vector<float> omni;
    std::vector<float> eight;
};

PlaneWave planeWave(const std::vector<float>& s, double degrees)
{
    const double c = std::cos(degrees * M_PI / 180.0);
    PlaneWave wave{s, std::vector<float>(s.size())};
    for (size_t t = 0; t < s.size(); ++t) {
        wave.eight[t] = static_cast<float>(c * s[t]);
    }
    return wave;
}

// Energy of out[latency + t] against that of s[t], over t past the fade-in, in dB.
double levelDb(const std::vector<float>& out, const std::vector<float>& s)
{
    double outEnergy = 0.0;
    double inEnergy = 0.0;
    for (size_t t = kHop; t + kLatency < out.size(); ++t) {
        outEnergy += double{out[t + kLatency]} * out[t + kLatency];
        inEnergy += double{s[t]} * s[t];
    }
    return 10.0 * std::log10(outEnergy / inEnergy);
}

class Physics : public ::testing::Test
{
protected:
    FigureEightModels models;
    const std::vector<float> s = whiteNoise(8 * kHop, 21, 0.5f);
};

// All Types 0.5: a cardioid, (1 + cos theta) / 2 at every frequency.
TEST_F(Physics, CardioidFollowsItsPolarPatternAndNullsAtTheRear)
{
    for (double degrees : {0.0, 45.0, 90.0, 135.0, 160.0}) {
        const PlaneWave wave = planeWave(s, degrees);
        auto processor = makeProcessor({});
        const std::vector<float> out = render(*processor, wave.omni, wave.eight);
        const double gain = (1.0 + std::cos(degrees * M_PI / 180.0)) / 2.0;
        double worst = 0.0;
        for (size_t t = kHop; t + kLatency < out.size(); ++t) {
            worst = std::max(worst, std::fabs(out[t + kLatency] - gain * s[t]));
        }
        EXPECT_LT(worst, 1e-6) << degrees << " degrees";
    }

    // At 180 degrees the figure-eight capsule carries exactly -s; every step of the path is
    // symmetric in sign, so the two halves cancel to the last bit.
    const PlaneWave rear = planeWave(s, 180.0);
    auto processor = makeProcessor({});
    const std::vector<float> out = render(*processor, rear.omni, rear.eight);
    const double rejection = levelDb(out, s);
    RecordProperty("rear_rejection_dB", std::isinf(rejection) ? "-inf" : std::to_string(rejection));
    EXPECT_LT(rejection, -200.0);
}

// Types 1, 0.5, 0 at 50 Hz, 1 kHz and 10 kHz: from the side (figure-eight silent) the output
// spectrum is the omni spectrum times H(f), band by band.
TEST_F(Physics, SideSourceSpectrumFollowsThePatternCurve)
{
    const std::vector<float> noise = whiteNoise(64 * kHop, 22, 0.5f);
    const PlaneWave wave = planeWave(noise, 90.0);
    auto processor = makeProcessor({{kLowType, 1.0f}, {kMidType, 0.5f}, {kHighType, 0.0f}});
    const std::vector<float> out = render(*processor, wave.omni, wave.eight);

    SPoint points[3] = {{50.0 / kRate * 8192.0, 1.0},
                        {1000.0 / kRate * 8192.0, 0.5},
                        {10000.0 / kRate * 8192.0, 0.0}};
    std::vector<double> h(4096);
    Spline(h.data(), points, 3, 4096);

    // Power spectra of input and aligned output, averaged over Hann-windowed frames.
    std::vector<double> inPower(4096, 0.0), outPower(4096, 0.0);
    std::vector<double> frame(8192), spectrum(8192);
    auto accumulate = [&](const float* x, std::vector<double>& power) {
        for (int j = 0; j < 8192; ++j) {
            frame[j] = x[j] * (0.5 - 0.5 * std::cos(2.0 * M_PI * j / 8192.0));
        }
        GFFT<12, double>().fftReal(frame.data(), spectrum.data());
        for (int k = 1; k < 4096; ++k) {
            power[k] +=
                spectrum[2 * k] * spectrum[2 * k] + spectrum[2 * k + 1] * spectrum[2 * k + 1];
        }
    };
    for (size_t t = kHop; t + kLatency + 8192 <= out.size(); t += kHop) {
        accumulate(noise.data() + t, inPower);
        accumulate(out.data() + t + kLatency, outPower);
    }

    // Octave bands; the one at 8 kHz reaches down toward the curve's zero at 10 kHz.
    for (double centre : {63.0, 125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0}) {
        const int low = static_cast<int>(centre / std::sqrt(2.0) / kRate * 8192.0);
        const int high = static_cast<int>(centre * std::sqrt(2.0) / kRate * 8192.0);
        double in = 0.0, measured = 0.0, expected = 0.0;
        for (int k = low; k <= high; ++k) {
            in += inPower[k];
            measured += outPower[k];
            expected += h[k] * h[k] * inPower[k];
        }
        EXPECT_NEAR(10.0 * std::log10(measured / in), 10.0 * std::log10(expected / in), 0.02)
            << "octave at " << centre << " Hz";
    }
}

} // namespace
