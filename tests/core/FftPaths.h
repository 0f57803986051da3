#pragma once

#include "core/FftPath.h"

#include <string>
#include <vector>

namespace tessavine::test {

// The transform paths this machine can run: SSE2 always, AVX2 where the CPU has it. Tests of
// exact results run on each.
inline std::vector<gfft::FftPath> availableFftPaths()
{
    std::vector<gfft::FftPath> paths{gfft::FftPath::sse2};
    if (gfft::fftPathAvailable(gfft::FftPath::avx2)) {
        paths.push_back(gfft::FftPath::avx2);
    }
    return paths;
}

inline std::string nameOf(gfft::FftPath path)
{
    return path == gfft::FftPath::avx2 ? "avx2" : "sse2";
}

// Runs the transforms on one path for its lifetime, then returns to the one before.
class ForcedFftPath
{
public:
    explicit ForcedFftPath(gfft::FftPath path) : previous(gfft::activeFftPath())
    {
        gfft::forceFftPath(path);
    }
    ~ForcedFftPath() { gfft::forceFftPath(previous); }
    ForcedFftPath(const ForcedFftPath&) = delete;
    ForcedFftPath& operator=(const ForcedFftPath&) = delete;

private:
    gfft::FftPath previous;
};

} // namespace tessavine::test
