#pragma once

#include <cstdint>
#include <vector>

// Small test signals, deterministic on every machine (the noise uses std::mt19937, whose
// sequence the C++ standard fixes, and its own mapping to floats).
namespace tessavine::test {

// amplitude * sin(2 pi frequency t / rate + phase), t = 0 .. length - 1.
std::vector<float> sine(int length, double frequency, double rate, double amplitude = 1.0,
                        double phase = 0.0);

// Zero everywhere but sample `at`, which holds `amplitude`.
std::vector<float> impulse(int length, int at, float amplitude = 1.0f);

// Uniform white noise in [-amplitude, amplitude), the same for the same seed.
std::vector<float> whiteNoise(int length, uint32_t seed, float amplitude = 1.0f);

} // namespace tessavine::test
