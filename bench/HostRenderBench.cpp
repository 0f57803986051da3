// What the stereo effect process adds to its two processors: a block rendered through the
// routine table (channel routing and the output peak scan included) beside the same two
// processors called directly, swept over block sizes.
//
//   cmake --preset bench && cmake --build --preset bench -j8 && build/bench/bench/host_render_bench

#include "Signals.h"
#include "tests/host/EditionTestGroup.h"

#include "core/PlugIn_Processor.h"
#include "pluginlib/RoutineTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kRate = 48000;
constexpr int32_t kSignalLength = 16 * 4096; // replayed in a loop

struct Signals
{
    Signals()
    {
        for (uint32_t c = 0; c < 4; ++c) {
            inputs.push_back(tessavine::test::whiteNoise(kSignalLength, 1 + c));
        }
        outputs.assign(2, std::vector<float>(kSignalLength));
    }

    std::vector<std::vector<float>> inputs; // left omni, right omni, left eight, right eight
    std::vector<std::vector<float>> outputs;
};

void setThroughput(benchmark::State& state, int32_t block)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * block);
    // Seconds of stereo audio per second of work.
    state.counters["audio_seconds"] =
        benchmark::Counter(double(state.iterations()) * block / kRate, benchmark::Counter::kIsRate);
}

void BM_StereoProcessThroughTheTable(benchmark::State& state)
{
    const auto block = static_cast<int32_t>(state.range(0));
    gProcessGroup = new EditionTestGroup;
    gProcessGroup->Initialize();
    const PlugInRoutineTable* table = pluginlibRoutineTable();
    PlugInHostServices services{};
    services.noPlugInViews = 1;
    PlugInInstance* instance = nullptr;
    if (table->newInstance(0, &services, nullptr, &instance) != 0 ||
        table->setSampleRate(instance, kRate) != 0) {
        std::abort();
    }
    Signals signals;
    int32_t start = 0;
    for (auto _ : state) {
        float* in[4];
        for (int32_t c = 0; c < 4; ++c) {
            in[c] = signals.inputs[size_t(c)].data() + start;
        }
        float* out[2] = {signals.outputs[0].data() + start, signals.outputs[1].data() + start};
        table->render(instance, in, 4, out, 2, block);
        start = (start + block) % (kSignalLength - block);
    }
    setThroughput(state, block);
    table->deleteInstance(instance);
    delete gProcessGroup;
    gProcessGroup = nullptr;
}

void BM_TwoProcessorsDirectly(benchmark::State& state)
{
    const auto block = static_cast<int32_t>(state.range(0));
    std::unique_ptr<PlugIn::PlugIn_Processor> processors[2];
    for (auto& p : processors) {
        p = std::make_unique<PlugIn::PlugIn_Processor>(nullptr);
        p->setSampleRate(kRate);
    }
    Signals signals;
    int32_t start = 0;
    for (auto _ : state) {
        for (int32_t m = 0; m < 2; ++m) {
            float* in[2] = {signals.inputs[size_t(m)].data() + start,
                            signals.inputs[size_t(m + 2)].data() + start};
            float* out[1] = {signals.outputs[size_t(m)].data() + start};
            processors[m]->Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, out}, block);
        }
        start = (start + block) % (kSignalLength - block);
    }
    setThroughput(state, block);
}

BENCHMARK(BM_StereoProcessThroughTheTable)->RangeMultiplier(4)->Range(64, 4096);
BENCHMARK(BM_TwoProcessorsDirectly)->RangeMultiplier(4)->Range(64, 4096);

} // namespace

BENCHMARK_MAIN();
