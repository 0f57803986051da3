/*
 * Fills the shared microphone box, builds configured processors and streams two-capsule signals
 * through them for the tests. The models must be in place first; makeProcessor then applies the
 * settings, and render cuts both inputs into blocks for Process. The processor carries its state
 * from block to block, so a second render on it continues the same stream.
 */
#include "ProcessorRig.h"

#include "core/MicrophoneBox.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tessavine::test {

FigureEightModels::FigureEightModels() : box(MicrophoneBox::Instance())
{
    EXPECT_TRUE(box->eightMicrophones->empty()) << "expected an empty box outside a bundle";
    // The list order gives the indices kKrt8, kKrt4C and kPlain, so reordering the names changes
    // which shelf a test gets.
    for (const char* name : {"KRT 8", "KRT 4C", "Plain 8"}) {
        box->eightMicrophones->push_back(new Microphone(name)); // the box deletes them
    }
}

FigureEightModels::~FigureEightModels()
{
    box->free();
}

std::unique_ptr<PlugIn::PlugIn_Processor> makeProcessor(const std::vector<Setting>& settings,
                                                        double rate)
{
    auto processor = std::make_unique<PlugIn::PlugIn_Processor>(nullptr);
    processor->setSampleRate(rate);
    for (const auto& [index, value] : settings) {
        processor->UpdateParameter(index, value);
    }
    return processor;
}

std::vector<float> render(PlugIn::PlugIn_Processor& processor, const std::vector<float>& omni,
                          const std::vector<float>& eight, int32_t block)
{
    return render(processor, omni, eight, std::vector<int32_t>{block});
}

std::vector<float> render(PlugIn::PlugIn_Processor& processor, const std::vector<float>& omni,
                          const std::vector<float>& eight, const std::vector<int32_t>& blocks)
{
    const auto length = static_cast<int32_t>(omni.size());
    std::vector<float> out(omni.size());
    size_t next = 0;
    for (int32_t start = 0; start < length;) {
        // The sizes cycle, so `blocks` must hold at least one, and sizes must be above zero for
        // the loop to advance. The last block is cut to fit: 1000 samples in 512s run as 512 and
        // 488.
        const int32_t n = std::min(blocks[next++ % blocks.size()], length - start);
        float* in[2] = {const_cast<float*>(omni.data()) + start,
                        const_cast<float*>(eight.data()) + start};
        float* outs[1] = {out.data() + start};
        processor.Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, n);
        start += n;
    }
    return out;
}

double windowAt(int32_t t)
{
    // Runs from 0 at t = 0 to 1 at t = 4095, where the cosine's argument is pi.
    return 0.5 - 0.5 * std::cos(2.0 * M_PI * t / 8190.0);
}

} // namespace tessavine::test
