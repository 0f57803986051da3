#include "core/FftPath.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace gfft {

namespace {

constexpr uint8_t kUndecided = 0xFF;
std::atomic<uint8_t> chosen{kUndecided};

// TESSAVINE_FFT_PATH=sse2 makes the process behave as on a CPU without AVX2.
bool sse2Only()
{
    const char* forced = std::getenv("TESSAVINE_FFT_PATH");
    return forced != nullptr && std::strcmp(forced, "sse2") == 0;
}

} // namespace

FftPath activeFftPath()
{
    uint8_t path = chosen.load(std::memory_order_relaxed);
    if (path == kUndecided) {
        // getenv and the CPU check neither lock nor allocate; two threads deciding at once
        // decide the same.
        path =
            static_cast<uint8_t>(fftPathAvailable(FftPath::avx2) ? FftPath::avx2 : FftPath::sse2);
        chosen.store(path, std::memory_order_relaxed);
    }
    return static_cast<FftPath>(path);
}

bool fftPathAvailable(FftPath path)
{
    // The CPU check includes the OS's support for the 256-bit registers. Initialising it is
    // idempotent and makes the answer right even during static initialisation.
    __builtin_cpu_init();
    return path == FftPath::sse2 || (__builtin_cpu_supports("avx2") && !sse2Only());
}

bool forceFftPath(FftPath path)
{
    if (!fftPathAvailable(path)) {
        return false;
    }
    chosen.store(static_cast<uint8_t>(path), std::memory_order_relaxed);
    return true;
}

} // namespace gfft
