#pragma once

#include <atomic>
#include <cstdint>

// The output levels of an effect process: the largest absolute output sample since the last
// meter poll (written by the audio thread, read and reset by the poll) and the decaying hold
// that the poll reports from. Both editions use one per process.
class OutputMeters
{
public:
    // The most outputs tracked; outputs beyond these are neither tracked nor reported.
    static constexpr int32_t kMaxOutputs = 48;

    // [main thread] All peaks and holds 0.
    OutputMeters();

    // [audio thread] never allocates, takes no lock. Raises each output's block peak to the
    // largest absolute sample of `frames` samples (a NaN sample never counts).
    // `outputs`: numOutputs channel pointers.
    void track(float* const* outputs, int32_t numOutputs, int32_t frames);

    // [main thread] The meter poll, output by output: pk = the larger of hold and block peak;
    // the hold becomes pk x 0.7 (so it decays per poll, not per unit of time); the block peak
    // is reset. An output clips when |pk| > 1: its flag is set and its value is -1; otherwise
    // its value is pk x 2^31, truncated, saturating at 2147483647 for a peak of exactly 1.
    // `values` and `clipped` may be null (nothing is written then), else hold numOutputs
    // entries. Answers whether any output clipped.
    bool poll(int32_t numOutputs, int32_t* values, bool* clipped);

private:
    std::atomic<float> blockPeak[kMaxOutputs];
    float meterHold[kMaxOutputs];
};
