// The signal processor's speed: real-time factors of one processor (ours and an FFTW
// reference doing the same work), the transforms alone, and the one block in every hop that
// carries a frame, against the deadline of a 64-sample block at 48 kHz.
//
//   cmake --preset bench && cmake --build --preset bench -j8 && build/bench/bench/processor_bench

#include "FftwReferenceProcessor.h"
#include "Signals.h"
#include "core/GFFT.h"
#include "core/PlugIn_Processor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kRate = 48000.0;
constexpr int32_t kFrame = PlugIn::PlugIn_Processor::kFrameLength;
constexpr int32_t kHop = PlugIn::PlugIn_Processor::kHopLength;
constexpr double kDeadline64 = 64.0 / kRate; // seconds: one 64-sample block at 48 kHz

// A few hops of seeded noise, replayed in a loop.
constexpr int32_t kSignalLength = 16 * kHop;
const std::vector<float>& omniSignal()
{
    static const std::vector<float> signal = tessavine::test::whiteNoise(kSignalLength, 1);
    return signal;
}
const std::vector<float>& eightSignal()
{
    static const std::vector<float> signal = tessavine::test::whiteNoise(kSignalLength, 2);
    return signal;
}

// Our processor at 48 kHz with a non-trivial curve (Types 1, 0.5, 0), proximity on or off.
std::unique_ptr<PlugIn::PlugIn_Processor> makeProcessor(bool shelfOn)
{
    auto processor = std::make_unique<PlugIn::PlugIn_Processor>(nullptr);
    processor->setSampleRate(kRate);
    processor->UpdateParameter(0, 1.0f);
    processor->UpdateParameter(4, 0.0f);
    processor->UpdateParameter(7, 0.0f); // "KRT 8" in the shipped data
    processor->UpdateParameter(9, shelfOn ? 1.0f : 0.0f);
    return processor;
}

// Adapts both processors to one call shape.
struct Ours
{
    explicit Ours(bool shelfOn) : processor(makeProcessor(shelfOn)) {}
    void process(const float* omni, const float* eight, float* out, int32_t n)
    {
        float* in[2] = {const_cast<float*>(omni), const_cast<float*>(eight)};
        float* outs[1] = {out};
        processor->Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, n);
    }
    std::unique_ptr<PlugIn::PlugIn_Processor> processor;
};
struct Reference
{
    explicit Reference(bool shelfOn) : processor(kRate, shelfOn) {}
    void process(const float* omni, const float* eight, float* out, int32_t n)
    {
        processor.process(omni, eight, out, n);
    }
    FftwReferenceProcessor processor;
};

// Seconds of audio per second of CPU, as the counter "x_realtime".
template <class Subject> void processBlocks(benchmark::State& state)
{
    const auto block = static_cast<int32_t>(state.range(0));
    Subject subject(state.range(1) != 0);
    std::vector<float> out(static_cast<size_t>(block));
    int32_t position = 0;
    for (auto _ : state) {
        subject.process(omniSignal().data() + position, eightSignal().data() + position, out.data(),
                        block);
        benchmark::DoNotOptimize(out.data());
        position = (position + block) % (kSignalLength - block);
    }
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * block / kRate, benchmark::Counter::kIsRate);
}

void blockArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"block", "shelf"});
    for (int shelf : {0, 1}) {
        for (int block : {64, 512, 4096}) {
            b->Args({block, shelf});
        }
    }
}
BENCHMARK(processBlocks<Ours>)->Name("Process/ours")->Apply(blockArguments);
BENCHMARK(processBlocks<Reference>)->Name("Process/fftw")->Apply(blockArguments);

// A frame of noise in double, as the processor hands the transform.
std::vector<double> noiseFrame(uint32_t seed)
{
    const std::vector<float> noise = tessavine::test::whiteNoise(kFrame, seed);
    return {noise.begin(), noise.end()};
}

// The transforms alone. Ours consumes its input, so every iteration of both starts with a
// fresh copy of the frame: the same copy on both sides.
void forwardOurs(benchmark::State& state)
{
    const std::vector<double> frame = noiseFrame(3);
    std::vector<double> work(kFrame), spectrum(kFrame);
    for (auto _ : state) {
        std::copy(frame.begin(), frame.end(), work.begin());
        GFFT<12, double>().fftReal(work.data(), spectrum.data());
        benchmark::DoNotOptimize(spectrum.data());
    }
}
void inverseOurs(benchmark::State& state)
{
    std::vector<double> work = noiseFrame(4), spectrum(kFrame), out(kFrame);
    GFFT<12, double>().fftReal(work.data(), spectrum.data());
    for (auto _ : state) {
        GFFT<12, double>().ifftReal(spectrum.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
void forwardFftw(benchmark::State& state)
{
    const std::vector<double> frame = noiseFrame(3);
    double* work = fftw_alloc_real(kFrame);
    fftw_complex* spectrum = fftw_alloc_complex(kHop + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(kFrame, work, spectrum, FFTW_MEASURE);
    for (auto _ : state) {
        std::copy(frame.begin(), frame.end(), work);
        fftw_execute(plan);
        benchmark::DoNotOptimize(spectrum);
    }
    fftw_destroy_plan(plan);
    fftw_free(spectrum);
    fftw_free(work);
}
void inverseFftw(benchmark::State& state)
{
    // c2r overwrites its input, so it gets a fresh copy per iteration as well.
    const std::vector<double> frame = noiseFrame(4);
    double* out = fftw_alloc_real(kFrame);
    fftw_complex* spectrum = fftw_alloc_complex(kHop + 1);
    std::vector<fftw_complex> source(kHop + 1);
    fftw_plan forward = fftw_plan_dft_r2c_1d(kFrame, out, spectrum, FFTW_ESTIMATE);
    fftw_plan plan = fftw_plan_dft_c2r_1d(kFrame, spectrum, out, FFTW_MEASURE);
    std::copy(frame.begin(), frame.end(), out);
    fftw_execute(forward);
    std::memcpy(source.data(), spectrum, sizeof(fftw_complex) * (kHop + 1));
    for (auto _ : state) {
        std::memcpy(spectrum, source.data(), sizeof(fftw_complex) * (kHop + 1));
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_destroy_plan(forward);
    fftw_free(spectrum);
    fftw_free(out);
}
BENCHMARK(forwardOurs)->Name("Transform/forward/ours");
BENCHMARK(forwardFftw)->Name("Transform/forward/fftw");
BENCHMARK(inverseOurs)->Name("Transform/inverse/ours");
BENCHMARK(inverseFftw)->Name("Transform/inverse/fftw");

// The 64-sample block that carries a frame, for one processor or for two that frame on the
// same sample (the stereo edition). Only that call is timed; the 63 calls between frames
// run outside the timing. "of_deadline" is the mean time as a share of the 1.33 ms a
// 64-sample block lasts at 48 kHz, "worst_us" the slowest such block seen.
void worstBlock(benchmark::State& state)
{
    constexpr int32_t kBlock = 64;
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::unique_ptr<PlugIn::PlugIn_Processor>> processors;
    for (size_t i = 0; i < count; ++i) {
        processors.push_back(makeProcessor(true));
    }
    std::vector<float> out(kBlock);
    int32_t position = 0;
    auto run = [&](PlugIn::PlugIn_Processor& processor) {
        float* in[2] = {const_cast<float*>(omniSignal().data() + position),
                        const_cast<float*>(eightSignal().data() + position)};
        float* outs[1] = {out.data()};
        processor.Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, kBlock);
    };
    auto advance = [&] { position = (position + kBlock) % (kSignalLength - kBlock); };
    // The first frame is made by the 8192nd sample: the 128th block.
    for (int32_t i = 0; i < kFrame / kBlock - 1; ++i) {
        for (auto& p : processors) {
            run(*p);
        }
        advance();
    }
    double worst = 0.0;
    double timed = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (auto& p : processors) {
            run(*p);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        timed += seconds;
        advance();
        for (int32_t i = 0; i < kHop / kBlock - 1; ++i) {
            for (auto& p : processors) {
                run(*p);
            }
            advance();
        }
    }
    state.counters["of_deadline"] = timed / static_cast<double>(state.iterations()) / kDeadline64;
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(worstBlock)->Name("FrameBlock64/processors")->Arg(1)->Arg(2)->UseManualTime();

// The console output, followed by ours / FFTW for each pair of runs that differ only in
// "ours" and "fftw": real-time factors for Process, times (inverted) for the transforms.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark; without, the one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (!median && medians.count(name) != 0) {
                continue;
            }
            if (median) {
                medians.insert(name);
            }
            const auto rate = run.counters.find("x_realtime");
            // Higher is better for both figures: a rate, or the inverse of a time.
            results[name] =
                rate != run.counters.end() ? rate->second.value : 1.0 / run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nours / FFTW reference (speed; above 1 means ours is faster):\n");
        for (const auto& [name, ours] : results) {
            const auto at = name.find("/ours");
            if (at == std::string::npos) {
                continue;
            }
            const std::string other = name.substr(0, at) + "/fftw" + name.substr(at + 5);
            const auto reference = results.find(other);
            if (reference != results.end()) {
                std::printf("  %-40s %.3f\n", name.c_str(), ours / reference->second);
            }
        }
    }

private:
    std::map<std::string, double> results;
    std::set<std::string> medians;
};

} // namespace

// Before timing anything: the shelf must really be on (the data found in the bundle), and the
// reference must compute what ours computes, or the comparison means nothing.
void checkSubjects()
{
    auto shelved = makeProcessor(true);
    std::vector<float> silence(kFrame, 0.0f), steady(kFrame, 0.25f), out(kFrame);
    float* in[2] = {silence.data(), steady.data()};
    float* outs[1] = {out.data()};
    shelved->Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, kFrame);
    PeakValues peaks{};
    shelved->getValue(kPeakValuesId, &peaks);
    std::printf("shelf check: steady 0.25 through proximity on gives %.4f (KRT 8 shelf: 0.628)\n",
                peaks.eight);

    for (bool shelfOn : {false, true}) {
        Ours ours(shelfOn);
        Reference reference(shelfOn);
        std::vector<float> a(kSignalLength), b(kSignalLength);
        ours.process(omniSignal().data(), eightSignal().data(), a.data(), kSignalLength);
        reference.process(omniSignal().data(), eightSignal().data(), b.data(), kSignalLength);
        double worst = 0.0;
        for (int32_t t = 0; t < kSignalLength; ++t) {
            worst = std::max(worst, std::fabs(double{a[t]} - b[t]));
        }
        double largest = 0.0;
        for (float x : a) {
            largest = std::max(largest, double{std::fabs(x)});
        }
        std::printf(
            "reference check (shelf %s): largest difference from ours %.3g (output peak %.3g)\n",
            shelfOn ? "on" : "off", worst, largest);
    }
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    checkSubjects();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
