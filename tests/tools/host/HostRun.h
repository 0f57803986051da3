#pragma once

// tessavine-host run as a user runs it, from the tests: the built bundles, a run of the host
// with its exit status and both output streams, and the small sound files the runs take.

#include "TempDirectory.h"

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

// A file's whole contents; empty when there is none.
std::string contents(const std::string& path);

// Runs the host with `arguments`, no shell in between; `input` is its standard input, a pipe
// (at most 64 KiB, so that it is written before the host reads it). The streams go through
// files in `dir`. [test thread]
HostRun host(const TempDirectory& dir, const std::vector<std::string>& arguments,
             const std::string& input = "");

using Channels = std::vector<std::vector<float>>;

// 32-bit float WAV at kRate, one channel per vector.
void writeSound(const std::string& path, const Channels& channels);
// The channels of a sound file at kRate; a test failure when there is none.
Channels readSound(const std::string& path);

// amplitude * sin(2 pi frequency t / kRate).
std::vector<float> tone(double frequency, double amplitude, size_t length = 24000);

} // namespace tessavine::test
