/*
 * Builds sine, impulse and noise vectors for tests, each allocated at full length before it is
 * filled; a negative length turns into a huge size_t and makes the vector throw.
 */
#include "Signals.h"

#include <cmath>
#include <random>

namespace tessavine::test {

std::vector<float> sine(int length, double frequency, double rate, double amplitude, double phase)
{
    std::vector<float> out(static_cast<size_t>(length));
    const double step = 2.0 * M_PI * frequency / rate;
    for (int t = 0; t < length; ++t) {
        out[static_cast<size_t>(t)] = static_cast<float>(amplitude * std::sin(step * t + phase));
    }
    return out;
}

std::vector<float> impulse(int length, int at, float amplitude)
{
    std::vector<float> out(static_cast<size_t>(length), 0.0f);
    // at() throws std::out_of_range for a position that is negative or not below length.
    out.at(static_cast<size_t>(at)) = amplitude;
    return out;
}

std::vector<float> whiteNoise(int length, uint32_t seed, float amplitude)
{
    // The distributions of <random> differ between libraries; this mapping does not.
    std::mt19937 generator(seed);
    std::vector<float> out(static_cast<size_t>(length));
    for (auto& x : out) {
        // Dividing by 2^32, one more than the largest draw, keeps 1 out: a draw of 2147483648
        // gives 0.5, hence sample 0.
        const double unit = static_cast<double>(generator()) / 4294967296.0; // [0, 1)
        x = static_cast<float>((2.0 * unit - 1.0) * amplitude);
    }
    return out;
}

} // namespace tessavine::test
