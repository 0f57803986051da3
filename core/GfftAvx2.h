#pragma once

#include "core/GfftWorkspace.h"

#include <cstdint>

// The 8192-point real transforms on the AVX2 path (GFFT dispatches here; see FftPath.h), and
// the processor's whole frame in one pass through the same kernels. Every double equals what
// the SSE2 path and the plain depth-first form compute. Call only where
// gfft::fftPathAvailable(gfft::FftPath::avx2).
//
// [audio thread] Never allocate; use only the memory they are given.
namespace gfft_avx2 {

// As GFFT<12, double>::fftReal: data is work space, out receives the packed spectrum.
void fftReal(double* data, double* out);

// As GFFT<12, double>::fftRealPair; dataA and dataB are only read.
void fftRealPair(const double* dataA, const double* dataB, double* outA, double* outB,
                 GfftWorkspace& work);

// As GFFT<12, double>::ifftReal.
void ifftReal(const double* spectrum, double* out, GfftWorkspace& work);

// Which part of the weighted spectra a frame keeps.
enum class FrameMix : uint8_t { both, omniAlone, eightAlone };

// One frame of the pattern weighting, from the rings' samples to the overlap-add's input:
//   omni[j] * win(j) and eight[j] * win(j) (win: `window`, the rising half, mirrored), each
//   transformed as fftReal does; the packed spectra weighted by H (`curve`, 4096 bins) and
//   1 - H and combined as `mix` says into `spectrum` (8192 doubles); that transformed back as
//   ifftReal does, times 1/4096, converted to float into out (8192 samples). out may be omni
//   or eight: every sample is read before the first result is written.
void weightedFrame(const float* omni, const float* eight, const double* window, const double* curve,
                   FrameMix mix, GfftWorkspace& work, double* spectrum, float* out);

} // namespace gfft_avx2
