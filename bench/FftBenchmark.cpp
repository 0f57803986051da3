// Forward and inverse 8192-point real transforms: ours (single and paired), the plain depth-first
// form it must match bit for bit, and FFTW's real transforms as the outside reference.
#include "LiteralFft.h"
#include "core/GFFT.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fftw3.h>
#include <memory>
#include <random>
#include <vector>

namespace {

// GFFT<12, double> carries its own size in the template argument, so changing this alone would
// leave the buffers and the transform at different lengths.
constexpr int kReal = 8192;

// The seed is fixed and the generator is made afresh on each call, so every benchmark here starts
// from the same values.
std::vector<double> noise()
{
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> v(kReal);
    for (double& x : v)
        x = uniform(generator);
    return v;
}

void BM_Forward_Gfft(benchmark::State& state)
{
    const auto input = noise();
    std::vector<double> work(kReal), out(kReal);
    for (auto _ : state) {
        // The transform gets a scratch copy, refilled on each pass so that input stays intact.
        // Both vectors have the same size, so the assignment reuses the storage; the copying is
        // part of the measured time.
        work = input;
        GFFT<12, double>().fftReal(work.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

// Two frames per iteration, as the processor's frame makes them: compare with twice
// BM_Forward_Gfft.
void BM_ForwardPair_Gfft(benchmark::State& state)
{
    const auto input = noise();
    std::vector<double> workA(kReal), workB(kReal), outA(kReal), outB(kReal);
    // Made once, before the loop, so that its allocation is not timed.
    const auto fft = std::make_unique<GfftWorkspace>();
    for (auto _ : state) {
        workA = input;
        workB = input;
        GFFT<12, double>().fftRealPair(workA.data(), workB.data(), outA.data(), outB.data(), *fft);
        benchmark::DoNotOptimize(outA.data());
        benchmark::DoNotOptimize(outB.data());
    }
}

void BM_Forward_Literal(benchmark::State& state)
{
    const auto input = noise();
    std::vector<double> work(kReal), out(kReal);
    for (auto _ : state) {
        work = input;
        literal_fft::fftReal(work.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Forward_Fftw(benchmark::State& state)
{
    const auto input = noise();
    double* work = fftw_alloc_real(kReal);
    fftw_complex* out = fftw_alloc_complex(kReal / 2 + 1);
    // FFTW_MEASURE overwrites both arrays while planning, so the data must go in afterwards. A
    // real transform of 8192 points yields 4096 + 1 = 4097 complex bins.
    fftw_plan plan = fftw_plan_dft_r2c_1d(kReal, work, out, FFTW_MEASURE);
    for (auto _ : state) {
        // An out-of-place r2c transform keeps its input by default; the copy is repeated so that
        // this benchmark bears the same refill cost as the other forward ones.
        std::copy(input.begin(), input.end(), work);
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(work);
}

void BM_Inverse_Gfft(benchmark::State& state)
{
    // The noise serves directly as a spectrum and is not refilled between passes, so no copy is
    // timed here.
    auto spectrum = noise();
    std::vector<double> out(kReal);
    const auto fft = std::make_unique<GfftWorkspace>();
    for (auto _ : state) {
        GFFT<12, double>().ifftReal(spectrum.data(), out.data(), *fft);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Inverse_Literal(benchmark::State& state)
{
    auto spectrum = noise();
    std::vector<double> out(kReal);
    for (auto _ : state) {
        literal_fft::ifftReal(spectrum.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Inverse_Fftw(benchmark::State& state)
{
    constexpr int bins = kReal / 2 + 1;
    fftw_complex* spectrum = fftw_alloc_complex(bins);
    fftw_complex* saved = fftw_alloc_complex(bins);
    double* out = fftw_alloc_real(kReal);
    fftw_plan plan = fftw_plan_dft_c2r_1d(kReal, spectrum, out, FFTW_MEASURE);
    const auto values = noise();
    // Filled into saved, because planning has overwritten spectrum. Real parts run upwards and
    // imaginary parts downwards: bin 0 takes values 0 and 8191, bin 4095 takes 4095 and 4096, and
    // bin 4096 takes those two the other way round.
    for (int k = 0; k < bins; ++k) {
        saved[k][0] = values[k];
        saved[k][1] = values[kReal - 1 - k];
    }
    // c2r destroys its input: restore it with one plain copy (a few percent of the time), so
    // that every run transforms the same spectrum as ours does.
    for (auto _ : state) {
        std::memcpy(spectrum, saved, sizeof(fftw_complex) * bins);
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(saved);
    fftw_free(spectrum);
}

} // namespace

BENCHMARK(BM_Forward_Gfft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ForwardPair_Gfft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Forward_Literal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Forward_Fftw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Inverse_Gfft)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Inverse_Literal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Inverse_Fftw)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
