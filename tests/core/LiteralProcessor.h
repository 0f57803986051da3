#pragma once

#include "core/RingBuffer.h"

#include <cstdint>
#include <vector>

namespace tessavine::test {

// What a processor is set to, in plain parameter values, as the host would send them.
struct LiteralSettings
{
    enum class Shelf { none, cardioid, figureEight };

    double rate = 48000.0;
    float types[3] = {0.5f, 0.5f, 0.5f};               // Low, Mid, High
    float frequencies[3] = {50.0f, 1000.0f, 10000.0f}; // Hz
    float omniGainDb = 0.0f;
    float eightGainDb = 0.0f;
    int soloCode = 0;
    Shelf shelf = Shelf::none; // the shelf in effect (proximity on and a model that has one)
};

// The signal path written out sample by sample, one ring operation at a time, each step in
// the order and precision the processor's design fixes: the reference that the processor,
// with its runs and spans, must match bit for bit.
class LiteralProcessor
{
public:
    explicit LiteralProcessor(const LiteralSettings& settings);

    void process(const float* omni, const float* eight, float* out, int32_t frames);

    float peakOmni = 0.0f;
    float peakEight = 0.0f;

private:
    double shelf(double x);
    void frame();

    LiteralSettings settings;
    float omniGain;
    float eightGain;
    bool preOmni, preEight, postOmni, postEight;
    double lastIn = 0.0;
    double lastOut = 0.0;
    RingBuffer outputRing{12288};
    RingBuffer omniRing{12288};
    RingBuffer eightRing{12288};
    std::vector<double> omniFrame, eightFrame, omniSpectrum, eightSpectrum, outputFrame;
    std::vector<double> curve, window;
};

} // namespace tessavine::test
