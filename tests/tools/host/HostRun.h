#pragma once

// The test host run as a user runs it, and the sound files it reads and writes: helpers of the
// command-line tests.

#include "TempDirectory.h"

#include <sndfile.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tessavine::test {

inline const std::string kHost = TESSAVINE_HOST;
inline const std::string kBundle = TESSAVINE_STEREO_BUNDLE;
inline const std::string kMonoBundle = TESSAVINE_MONO_BUNDLE;
inline constexpr int kRate = 48000;

struct HostRun
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string contents(const std::string& path);

// Runs the host with `arguments`, no shell in between, its output caught in files in `dir`.
// `environment` entries ("NAME=value") are added to the host's.
HostRun host(const TempDirectory& dir, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {});
// The same on a terminal (a pseudo-terminal): standard output and error together.
HostRun hostOnTerminal(const std::vector<std::string>& arguments);

using Channels = std::vector<std::vector<float>>;

void writeSound(const std::string& path, const Channels& channels, int rate = kRate,
                int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT);
// The file's channels; `info` receives its format when given.
Channels readSound(const std::string& path, SF_INFO* info = nullptr);

std::vector<float> tone(double frequency, double amplitude, size_t length = 24000);
std::vector<float> impulse(size_t at, size_t length);
double worstDifference(const std::vector<float>& a, const std::vector<float>& b, size_t from,
                       size_t to);

} // namespace tessavine::test
