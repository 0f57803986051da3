#pragma once

// tessavine-host run as a user runs it, from the tests: the built bundles, a run of the host
// with its exit status and both output streams, and the small sound files the runs take.

#include "TempDirectory.h"

#include <sndfile.h>
#include <sys/types.h>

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
// (at most 64 KiB, so that it is written before the host reads it); `environment` entries
// ("NAME=value") are added to its environment. The streams go through files in `dir`.
// [test thread]
HostRun host(const TempDirectory& dir, const std::vector<std::string>& arguments,
             const std::string& input = "", const std::vector<std::string>& environment = {});
// Starts the host with `arguments` and returns at once with its process id; its streams go
// nowhere. The caller waits for it. [test thread]
pid_t startHost(const std::vector<std::string>& arguments);
// The host on a terminal (a pseudo-terminal): both streams as the terminal shows them, in
// `out`. [test thread]
HostRun hostOnTerminal(const std::vector<std::string>& arguments);

using Channels = std::vector<std::vector<float>>;

// A sound file, one channel per vector: 32-bit float WAV at kRate unless asked otherwise.
void writeSound(const std::string& path, const Channels& channels, int rate = kRate,
                int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT);
// The channels of a sound file at kRate; a test failure when there is none. `info` receives
// the file's format when given.
Channels readSound(const std::string& path, SF_INFO* info = nullptr);

// amplitude * sin(2 pi frequency t / kRate).
std::vector<float> tone(double frequency, double amplitude, size_t length = 24000);
// 1 at sample `at`, 0 elsewhere.
std::vector<float> impulse(size_t at, size_t length);

} // namespace tessavine::test
