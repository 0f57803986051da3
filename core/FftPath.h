#pragma once

#include <cstdint>

// Which implementation of the transforms runs. Both give identical doubles: the AVX2 one does
// the same IEEE operations on every value, two complex values per register instead of one.
// - sse2: baseline x86-64, available everywhere.
// - avx2: chosen at run time where the CPU (and the OS) supports AVX2.
// TESSAVINE_FFT_PATH=sse2 in the environment makes the process behave as on a CPU without
// AVX2 (the SSE2 path alone, even for tests); tests force either path with forceFftPath.
namespace gfft {

enum class FftPath : uint8_t { sse2, avx2 };

// [any thread] never allocates. The path in use: the best available unless forced.
FftPath activeFftPath();

// [any thread] Whether this CPU can run `path`.
bool fftPathAvailable(FftPath path);

// [main thread; a test hook] Uses `path` from now on when this CPU can run it; returns whether
// it does. Not to be called while another thread transforms.
bool forceFftPath(FftPath path);

} // namespace gfft
