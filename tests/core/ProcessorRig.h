#pragma once

#include "core/PlugIn_Processor.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class MicrophoneBox;

namespace tessavine::test {

// The microphone data the processors of one test see: a box whose figure-eight list holds
// the models below (a test program lives in no bundle, so its box starts empty).
// Construct before the processors and destroy after them.
class FigureEightModels
{
public:
    static constexpr float kKrt8 = 0.0f;  // "KRT 8": the figure-eight shelf
    static constexpr float kKrt4C = 1.0f; // "KRT 4C": the cardioid shelf
    static constexpr float kPlain = 2.0f; // "Plain 8": no shelf

    FigureEightModels();
    ~FigureEightModels();
    FigureEightModels(const FigureEightModels&) = delete;
    FigureEightModels& operator=(const FigureEightModels&) = delete;

private:
    MicrophoneBox* box;
};

using Setting = std::pair<uint32_t, float>; // parameter index, plain value

// A processor at `rate` with the settings applied in order after the defaults.
std::unique_ptr<PlugIn::PlugIn_Processor> makeProcessor(const std::vector<Setting>& settings,
                                                        double rate = 48000.0);

// Feeds omni and eight (of equal length) through the processor in blocks of `block` samples
// and returns the output.
std::vector<float> render(PlugIn::PlugIn_Processor& processor, const std::vector<float>& omni,
                          const std::vector<float>& eight, int32_t block = 512);
// The same in blocks of the sizes in `blocks`, repeated to the end of the input.
std::vector<float> render(PlugIn::PlugIn_Processor& processor, const std::vector<float>& omni,
                          const std::vector<float>& eight, const std::vector<int32_t>& blocks);

// The processor's window at sample t of a frame's rising half: 0.5 - 0.5 cos(2 pi t / 8190).
double windowAt(int32_t t);

} // namespace tessavine::test
