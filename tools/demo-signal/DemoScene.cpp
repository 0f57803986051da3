/*
 * Synthesises a four-channel test recording as sums of sines and reads single tones back out of
 * any interleaved signal. The source list is one static table, and its entries' addresses serve as
 * their identity when one source is rendered alone. Rendering adds each source into a zeroed
 * buffer, with noise last; measuring is independent of it and needs only a frame range clear of
 * the fades.
 */
#include "DemoScene.h"

#include <cmath>
#include <complex>
#include <stdexcept>

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSpeedOfSound = 343.0; // m/s
constexpr double kSpacing = 0.30;       // m between the two microphones
// Six tones at most meet in one channel, so peaks stay within 0.6 before noise.
constexpr double kToneAmplitude = 0.1;
constexpr double kNoiseLevel = 0.001; // standard deviation: about -60 dBFS
constexpr double kFadeSeconds = 0.05;
constexpr uint32_t kNoiseSeed = 20240611;

// Left microphone at x = -spacing / 2, right at +spacing / 2, both facing +y.
constexpr double kMicrophoneX[2] = {-kSpacing / 2, kSpacing / 2};

// Raised-cosine gain, zero on the first and last frame. At 48000 Hz the edge is 2400 frames, so
// frame 1200 gets 0.5.
double fade(int64_t frame, int64_t frames, int32_t rate)
{
    const double edge = kFadeSeconds * rate;
    const double distance = double(std::min(frame, frames - 1 - frame));
    return distance >= edge ? 1.0 : 0.5 - 0.5 * std::cos(kPi * distance / edge);
}

} // namespace

const std::vector<Source>& sources()
{
    // The rear source sits 20 degrees off the rear axis, where even a cardioid hears a little.
    static const std::vector<Source> all = {
        {"front", 0.0, {150.0, 1500.0, 7500.0}},
        {"rear", 160.0, {100.0, 1000.0, 10000.0}},
    };
    return all;
}

const Source& sourceNamed(const std::string& name)
{
    for (const Source& source : sources()) {
        if (name == source.name) {
            return source;
        }
    }
    throw std::invalid_argument("no source named '" + name + "' (front or rear)");
}

// `only` is matched by address, so it must point into sources(); a copy would match nothing and
// leave silence or bare noise.
std::vector<float> capsules(int32_t rate, int64_t frames, const Source* only, bool noise)
{
    std::vector<float> out(size_t(frames) * kChannels, 0.0f);
    for (const Source& source : sources()) {
        if (only != nullptr && only != &source) {
            continue;
        }
        const double azimuth = source.azimuthDegrees * kPi / 180.0;
        const double eightGain = std::cos(azimuth);
        // Direction towards the source in (x right, y ahead); the wave reaches a microphone
        // earlier the further it lies along that direction.
        const double towardsX = -std::sin(azimuth);
        for (int mic = 0; mic < 2; ++mic) {
            // For the rear source towardsX is about -0.342, so the left microphone leads by about
            // 0.15 ms and the right lags equally; the front source gives zero.
            const double lead = kMicrophoneX[mic] * towardsX / kSpeedOfSound; // seconds
            for (int64_t t = 0; t < frames; ++t) {
                const double time = double(t) / rate + lead;
                double s = 0.0;
                for (double f : source.frequencies) {
                    s += kToneAmplitude * std::sin(2.0 * kPi * f * time);
                }
                s *= fade(t, frames, rate);
                out[size_t(t) * kChannels + size_t(mic)] += float(s);
                // At 160 degrees eightGain is about -0.94: the rear arrives inverted here.
                out[size_t(t) * kChannels + 2 + size_t(mic)] += float(eightGain * s);
            }
        }
    }
    if (noise) {
        // The fixed seed makes the noise repeatable; each sample has its own draw, so channels are
        // uncorrelated.
        std::mt19937 generator(kNoiseSeed);
        std::normal_distribution<double> room(0.0, kNoiseLevel);
        for (float& sample : out) {
            sample += float(room(generator));
        }
    }
    return out;
}

// Needs at least two frames: the window is zero at `from`, so a single one would divide zero by
// zero.
double toneAmplitude(const std::vector<float>& frames, int32_t channels, int32_t channel,
                     int32_t rate, double frequency, int64_t from, int64_t to)
{
    std::complex<double> sum = 0.0;
    double weight = 0.0;
    const double length = double(to - from);
    for (int64_t t = from; t < to; ++t) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * kPi * double(t - from) / length);
        const double phase = 2.0 * kPi * frequency * double(t) / rate;
        sum += window * double(frames[size_t(t) * size_t(channels) + size_t(channel)]) *
               std::polar(1.0, -phase);
        weight += window;
    }
    // Correlation catches half of a real sine, hence the 2: amplitude 0.1 sums to 0.05 * weight.
    return 2.0 * std::abs(sum) / weight;
}

} // namespace demo
