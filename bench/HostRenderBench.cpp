// What the stereo effect process adds to its two processors: a block rendered through the
// routine table (channel routing and the output peak scan included) beside the same two
// processors called directly, swept over block sizes; and the one block in every hop that
// carries both processors' frames, against its real-time deadline.
//
//   cmake --preset bench && cmake --build --preset bench -j8 && build/bench/bench/host_render_bench

#include "Signals.h"
#include "tests/host/EditionTestGroup.h"

#include "core/PlugIn_Processor.h"
#include "pluginlib/RoutineTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The stereo edition loaded as a host loads it, at 48 kHz, rendering through the routine table.
class StereoInstance
{
public:
    StereoInstance()
    {
        gProcessGroup = new EditionTestGroup;
        gProcessGroup->Initialize();
        PlugInHostServices services{};
        services.noPlugInViews = 1;
        if (table->newInstance(0, &services, nullptr, &instance) != 0 ||
            table->setSampleRate(instance, kRate) != 0) {
            std::abort();
        }
    }
    ~StereoInstance()
    {
        table->deleteInstance(instance);
        delete gProcessGroup;
        gProcessGroup = nullptr;
    }
    StereoInstance(const StereoInstance&) = delete;
    StereoInstance& operator=(const StereoInstance&) = delete;

    // Renders the next `block` samples of the looped signals.
    void render(int32_t block)
    {
        float* in[4];
        for (int32_t c = 0; c < 4; ++c) {
            in[c] = signals.inputs[size_t(c)].data() + start;
        }
        float* out[2] = {signals.outputs[0].data() + start, signals.outputs[1].data() + start};
        table->render(instance, in, 4, out, 2, block);
        start = (start + block) % (kSignalLength - block);
    }

private:
    const PlugInRoutineTable* table = pluginlibRoutineTable();
    PlugInInstance* instance = nullptr;
    Signals signals;
    int32_t start = 0;
};

void BM_StereoProcessThroughTheTable(benchmark::State& state)
{
    const auto block = static_cast<int32_t>(state.range(0));
    StereoInstance stereo;
    for (auto _ : state) {
        stereo.render(block);
    }
    setThroughput(state, block);
}

// Only the block that completes both processors' frames is timed (wall clock, since the
// deadline is real time); the rest of each hop runs between the timings. Each iteration is one
// hop. p50, p99 and worst: that block's time as a share of its deadline, block / 48 kHz.
void BM_FrameBlockThroughTheTable(benchmark::State& state)
{
    constexpr int32_t kHop = 4096;
    const auto block = static_cast<int32_t>(state.range(0));
    StereoInstance stereo;
    // The first frame is made by the 8192nd sample: the block that ends there.
    for (int32_t done = 0; done < 2 * kHop - block; done += block) {
        stereo.render(block);
    }
    std::vector<double> seconds;
    seconds.reserve(size_t(state.max_iterations));
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        stereo.render(block);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        for (int32_t done = block; done < kHop; done += block) {
            stereo.render(block);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    const double deadline = double(block) / kRate;
    auto share = [&](double quantile) {
        return seconds[size_t(quantile * double(seconds.size() - 1))] / deadline;
    };
    state.counters["p50_of_deadline"] = share(0.5);
    state.counters["p99_of_deadline"] = share(0.99);
    state.counters["worst_of_deadline"] = seconds.back() / deadline;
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
BENCHMARK(BM_FrameBlockThroughTheTable)
    ->ArgName("block")
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Iterations(2000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
