#pragma once

#include "core/RingBuffer.h"
#include "core/Spline.h"

#include <cstdint>
#include <fftw3.h>
#include <memory>

// The processor's work done with FFTW's real transforms in place of ours: the same gains,
// shelf, peaks, rings, window, weighting and overlap-add, so that the time it takes shows
// what the transforms cost. A benchmark baseline only; nothing of the plug-in uses it.
class FftwReferenceProcessor
{
public:
    // Plans with FFTW_MEASURE here, outside any timed loop.
    FftwReferenceProcessor(double sampleRate, bool shelfOn);
    ~FftwReferenceProcessor();
    FftwReferenceProcessor(const FftwReferenceProcessor&) = delete;
    FftwReferenceProcessor& operator=(const FftwReferenceProcessor&) = delete;

    void process(const float* omni, const float* eight, float* out, int32_t frames);

private:
    static constexpr int32_t kFrame = 8192;
    static constexpr int32_t kHop = 4096;

    void processFrame();

    float gain = 1.0f; // the capsule gains (0 dB), multiplied as the processor does
    double coefficient;
    bool shelfOn;
    double lastIn = 0.0;
    double lastOut = 0.0;
    float peakOmni = 0.0f;
    float peakEight = 0.0f;
    RingBuffer outputRing{3 * kHop};
    RingBuffer omniRing{3 * kHop};
    RingBuffer eightRing{3 * kHop};
    std::unique_ptr<double[]> window;
    std::unique_ptr<double[]> curve;
    std::unique_ptr<float[]> omniRun;
    std::unique_ptr<float[]> eightRun;
    double* omniFrame;
    double* eightFrame;
    double* outputFrame;
    fftw_complex* omniSpectrum;
    fftw_complex* eightSpectrum;
    fftw_plan omniPlan;
    fftw_plan eightPlan;
    fftw_plan inversePlan;
};
