#include "host/OutputMeters.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// Raises a peak that the poll may reset meanwhile; the compare-exchange sees such a reset, so
// a new block's peak is never written over it with a stale one.
void raise(std::atomic<float>& peak, float candidate)
{
    float current = peak.load(relaxed);
    while (candidate > current && !peak.compare_exchange_weak(current, candidate, relaxed)) {
    }
}

// pk in [0, 1]: pk x 2^31 as a float product, truncated. 1.0 gives 2^31, one more than an
// int32_t holds, so that end saturates.
int32_t meterValue(float pk)
{
    const float scaled = pk * 2147483648.0f;
    return scaled < 2147483648.0f ? static_cast<int32_t>(scaled) : INT32_MAX;
}

} // namespace

OutputMeters::OutputMeters()
{
    for (int32_t i = 0; i < kMaxOutputs; ++i) {
        blockPeak[i].store(0.0f, relaxed);
        meterHold[i] = 0.0f;
    }
}

void OutputMeters::track(float* const* outputs, int32_t numOutputs, int32_t frames)
{
    const int32_t count = std::min(numOutputs, kMaxOutputs);
    for (int32_t i = 0; i < count; ++i) {
        const float* samples = outputs[i];
        float peak = 0.0f;
        for (int32_t j = 0; j < frames; ++j) {
            const float magnitude = std::fabs(samples[j]);
            if (magnitude > peak) {
                peak = magnitude;
            }
        }
        raise(blockPeak[i], peak);
    }
}

bool OutputMeters::poll(int32_t numOutputs, int32_t* values, bool* clipped)
{
    bool anyClipped = false;
    const int32_t count = std::min(numOutputs, kMaxOutputs);
    for (int32_t i = 0; i < count; ++i) {
        // Read and reset in one step: a peak that arrives meanwhile waits for the next poll.
        const float block = blockPeak[i].exchange(0.0f, relaxed);
        // On a tie, or when either is NaN, the block peak.
        const float pk = meterHold[i] > block ? meterHold[i] : block;
        meterHold[i] = static_cast<float>(static_cast<double>(pk) * 0.7);
        const bool clip = std::fabs(pk) > 1.0f;
        anyClipped = anyClipped || clip;
        if (clipped != nullptr) {
            clipped[i] = clip;
        }
        if (values != nullptr) {
            values[i] = clip ? -1 : meterValue(pk);
        }
    }
    return anyClipped;
}
