// The signal processor's speed: real-time factors of one processor beside an FFTW reference
// doing the same work, the transforms alone beside FFTW's, and the one 64-sample block in
// every hop that carries a frame, against that block's deadline at 48 kHz.
//
// Ours and the reference run in alternating turns within one benchmark, each turn timed on
// the thread's CPU clock, so that a machine busy with other work slows both alike and the
// ratio between them stays meaningful.
//
//   cmake --preset bench && cmake --build --preset bench -j8
//   build/bench/bench/ProcessorBench.bundle/Contents/Linux-x86_64/processor_bench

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
#include <ctime>
#include <memory>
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

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

template <class Work> double timed(Work work)
{
    const double start = threadSeconds();
    work();
    return threadSeconds() - start;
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

void processOurs(PlugIn::PlugIn_Processor& processor, int32_t position, float* out, int32_t n)
{
    float* in[2] = {const_cast<float*>(omniSignal().data() + position),
                    const_cast<float*>(eightSignal().data() + position)};
    float* outs[1] = {out};
    processor.Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, n);
}

// Each turn is one hop (4096 samples, so exactly one frame) in blocks of `block`, through
// ours and then through the reference. x_realtime: seconds of audio per second of CPU.
void processSideBySide(benchmark::State& state)
{
    const auto block = static_cast<int32_t>(state.range(0));
    const bool shelfOn = state.range(1) != 0;
    auto ours = makeProcessor(shelfOn);
    FftwReferenceProcessor reference(kRate, shelfOn);
    std::vector<float> out(kHop);
    double oursSeconds = 0.0;
    double referenceSeconds = 0.0;
    int32_t hop = 0;
    for (auto _ : state) {
        const int32_t start = hop * kHop;
        oursSeconds += timed([&] {
            for (int32_t done = 0; done < kHop; done += block) {
                processOurs(*ours, start + done, out.data() + done, block);
            }
        });
        benchmark::DoNotOptimize(out.data());
        referenceSeconds += timed([&] {
            for (int32_t done = 0; done < kHop; done += block) {
                reference.process(omniSignal().data() + start + done,
                                  eightSignal().data() + start + done, out.data() + done, block);
            }
        });
        benchmark::DoNotOptimize(out.data());
        hop = (hop + 1) % (kSignalLength / kHop);
    }
    const double audio = static_cast<double>(state.iterations()) * kHop / kRate;
    state.counters["ours_x_realtime"] = audio / oursSeconds;
    state.counters["fftw_x_realtime"] = audio / referenceSeconds;
    state.counters["ours_per_fftw"] = referenceSeconds / oursSeconds;
}
BENCHMARK(processSideBySide)
    ->Name("Process")
    ->ArgNames({"block", "shelf"})
    ->ArgsProduct({{64, 512, 4096}, {0, 1}});

// A frame of noise in double, as the processor hands the transform.
std::vector<double> noiseFrame(uint32_t seed)
{
    const std::vector<float> noise = tessavine::test::whiteNoise(kFrame, seed);
    return {noise.begin(), noise.end()};
}

// The transforms alone, in turns with FFTW's real transforms (FFTW_MEASURE plans, made
// here). Ours consumes its input and FFTW's c2r its spectrum, so every transform on both
// sides starts from a fresh copy. us_ours and us_fftw: microseconds per transform.
template <bool Inverse> void transformSideBySide(benchmark::State& state)
{
    const std::vector<double> frame = noiseFrame(3);
    std::vector<double> work(kFrame), spectrum(kFrame), result(kFrame);
    const auto fft = std::make_unique<GfftWorkspace>();
    GFFT<12, double>().fftReal(std::vector<double>(frame).data(), spectrum.data());

    double* real = fftw_alloc_real(kFrame);
    fftw_complex* complex = fftw_alloc_complex(kHop + 1);
    fftw_plan plan = Inverse ? fftw_plan_dft_c2r_1d(kFrame, complex, real, FFTW_MEASURE)
                             : fftw_plan_dft_r2c_1d(kFrame, real, complex, FFTW_MEASURE);
    std::vector<fftw_complex> source(kHop + 1);
    fftw_plan forward = fftw_plan_dft_r2c_1d(kFrame, real, complex, FFTW_ESTIMATE);
    std::copy(frame.begin(), frame.end(), real);
    fftw_execute(forward);
    std::memcpy(source.data(), complex, sizeof(fftw_complex) * (kHop + 1));

    double oursSeconds = 0.0;
    double referenceSeconds = 0.0;
    for (auto _ : state) {
        oursSeconds += timed([&] {
            if constexpr (Inverse) {
                GFFT<12, double>().ifftReal(spectrum.data(), result.data(), *fft);
            } else {
                std::copy(frame.begin(), frame.end(), work.begin());
                GFFT<12, double>().fftReal(work.data(), result.data());
            }
        });
        benchmark::DoNotOptimize(result.data());
        referenceSeconds += timed([&] {
            if constexpr (Inverse) {
                std::memcpy(complex, source.data(), sizeof(fftw_complex) * (kHop + 1));
            } else {
                std::copy(frame.begin(), frame.end(), real);
            }
            fftw_execute(plan);
        });
        benchmark::DoNotOptimize(real);
        benchmark::DoNotOptimize(complex);
    }
    fftw_destroy_plan(forward);
    fftw_destroy_plan(plan);
    fftw_free(complex);
    fftw_free(real);
    const auto n = static_cast<double>(state.iterations());
    state.counters["us_ours"] = 1e6 * oursSeconds / n;
    state.counters["us_fftw"] = 1e6 * referenceSeconds / n;
    state.counters["ours_per_fftw"] = referenceSeconds / oursSeconds;
}
BENCHMARK(transformSideBySide<false>)->Name("Transform/forward");
BENCHMARK(transformSideBySide<true>)->Name("Transform/inverse");

// The 64-sample block that carries a frame, for one processor or for two that frame on the
// same sample (the stereo edition). Only that call is timed (wall clock: the deadline is
// real time); the 63 calls between frames run outside the timing. of_deadline: the mean
// time as a share of the 1.33 ms that a 64-sample block lasts at 48 kHz; worst_us: the
// slowest such block seen.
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
    auto runAll = [&] {
        for (auto& processor : processors) {
            processOurs(*processor, position, out.data(), kBlock);
        }
        position = (position + kBlock) % (kSignalLength - kBlock);
    };
    // The first frame is made by the 8192nd sample: the 128th block.
    for (int32_t i = 0; i < kFrame / kBlock - 1; ++i) {
        runAll();
    }
    double worst = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runAll();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        for (int32_t i = 0; i < kHop / kBlock - 1; ++i) {
            runAll();
        }
    }
    state.counters["of_deadline"] = total / static_cast<double>(state.iterations()) / kDeadline64;
    state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(worstBlock)->Name("FrameBlock64/processors")->Arg(1)->Arg(2)->UseManualTime();

// Before timing anything: the shelf must really be on (the data found in the bundle), and the
// reference must compute what ours computes, or the comparison means nothing.
void checkSubjects()
{
    auto shelved = makeProcessor(true);
    std::vector<float> out(kSignalLength);
    std::vector<float> silence(kFrame, 0.0f), steady(kFrame, 0.25f);
    float* in[2] = {silence.data(), steady.data()};
    float* outs[1] = {out.data()};
    shelved->Process(PlugIn::AudioBuffer{2, in}, PlugIn::AudioBuffer{1, outs}, kFrame);
    PeakValues peaks{};
    shelved->getValue(kPeakValuesId, &peaks);
    std::printf("shelf check: steady 0.25 through proximity on gives %.4f (KRT 8 shelf: 0.628)\n",
                peaks.eight);

    for (bool shelfOn : {false, true}) {
        auto ours = makeProcessor(shelfOn);
        FftwReferenceProcessor reference(kRate, shelfOn);
        std::vector<float> theirs(kSignalLength);
        processOurs(*ours, 0, out.data(), kSignalLength);
        reference.process(omniSignal().data(), eightSignal().data(), theirs.data(), kSignalLength);
        double difference = 0.0;
        double peak = 0.0;
        for (int32_t t = 0; t < kSignalLength; ++t) {
            difference = std::max(difference, std::fabs(double{out[t]} - theirs[t]));
            peak = std::max(peak, std::fabs(double{out[t]}));
        }
        std::printf("reference check (shelf %s): largest difference from ours %.3g, output "
                    "peak %.3g\n",
                    shelfOn ? "on" : "off", difference, peak);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    checkSubjects();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
