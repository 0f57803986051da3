#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The demo's recording, made up from first principles: a spaced pair of forward-facing
// dual-capsule microphones (omni and figure-eight, coincident in each microphone), a source
// straight ahead and one behind, each arriving as a plane wave, and a little room noise.
//
// For a plane wave from angle a off a microphone's axis, its omni capsule gets s and its
// figure-eight capsule cos(a) * s; the spacing only delays the wave between the two
// microphones. Each source is a chord of sine tones, so its level can be read back at known
// frequencies in any rendering of it.
namespace demo {

constexpr int32_t kChannels = 4; // left omni, right omni, left figure-eight, right figure-eight

struct Source
{
    const char* name;
    double azimuthDegrees;           // 0 ahead, 180 behind; positive to the left
    std::vector<double> frequencies; // Hz, one tone each
};

// The two sources: "front" and "rear".
const std::vector<Source>& sources();
const Source& sourceNamed(const std::string& name); // throws std::invalid_argument

// Interleaved capsule signals of `frames` frames at `rate`: the chosen sources (all when
// `only` is null), plus room noise when `noise` is set.
std::vector<float> capsules(int32_t rate, int64_t frames, const Source* only, bool noise);

// The level of a tone of `frequency` in channel `channel` of interleaved `frames`, measured
// between `from` and `to` (frame indices) through a Hann window, as an amplitude.
double toneAmplitude(const std::vector<float>& frames, int32_t channels, int32_t channel,
                     int32_t rate, double frequency, int64_t from, int64_t to);

} // namespace demo
