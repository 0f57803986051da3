#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The host's commands. Each prints its report on standard output and throws HostError on
// failure, before anything reaches its output files.

// The rate of the instances that `info` and `chunk` make: a plug-in needs one before it
// answers, and this is a common one.
inline constexpr int32_t kInstanceSampleRate = 48000;

// Identity, gestalts, channel formats, latency, chunks and the control table.
void runInfo(const std::string& bundle);

struct RenderOptions
{
    std::string bundle;
    std::string input;
    std::string output;
    std::vector<std::string> settings; // NAME=VALUE, plain values
    std::string automation;            // file, or empty
    int32_t block = 512;
    bool compensate = false;
    std::string loadState; // chunk record file, or empty
    std::string saveState; // chunk record file, or empty
    bool tokenTask = true;
    bool strict = false; // non-finite output or automation after the end fails the render
};

// Renders the input file through one instance in blocks, then prints each output's peak (of
// its finite samples), how many of its samples are not finite, and the plug-in's clip state.
// Automation events that fall after the input's end are reported on standard error. Under
// `strict` either of those faults is an error: nothing is written.
void runRender(const RenderOptions& options);

// Writes the chunk record `chunkID` (four characters) of a new instance at
// kInstanceSampleRate with those settings.
void runChunk(const std::string& bundle, const std::string& chunkID, const std::string& output,
              const std::vector<std::string>& settings, bool tokenTask);
