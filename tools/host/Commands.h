#pragma once

#include "OutputFormat.h"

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
    std::vector<std::string> inputs; // one file, or one per microphone or per capsule
    std::string channels;            // "1,3,2,4": the inputs' channel numbers, or empty
    std::string output;
    OutputRequest outputFormat;
    std::vector<std::string> settings; // NAME=VALUE, plain values
    std::string automation;            // file, or empty
    int32_t block = 512;
    bool compensate = false;
    bool preroll = true;   // with compensate: 4096 samples of silence before the input
    bool quiet = false;    // no progress
    std::string loadState; // chunk record file, or empty
    std::string saveState; // chunk record file, or empty
    bool tokenTask = true;
    bool strict = false; // non-finite output or automation after the end fails the render
};

// Renders the input files through one instance in blocks, then prints each output's peak (of
// its finite samples), how many of its samples are not finite, and the plug-in's clip state.
// Automation events that fall after the input's end are reported on standard error. Under
// `strict` either of those faults is an error: nothing is written.
void runRender(const RenderOptions& options);

// Writes the chunk record `chunkID` (four characters) of a new instance at
// kInstanceSampleRate with those settings.
void runChunk(const std::string& bundle, const std::string& chunkID, const std::string& output,
              const std::vector<std::string>& settings, bool tokenTask);

// Prints a saved chunk record (a control state or a settings chunk) as plain values, one line
// per control, named as the plug-in names them: `bundle`, or when empty the bundle of the
// record's plug-in ID in the bundle folders.
void runState(const std::string& path, const std::string& bundle);

// Checks the bundle as a plug-in validator does: loads and unloads it, inserts and removes
// instances, renders at 44.1 to 192 kHz and at block sizes 1 to 4096, and checks the reported
// latency, silence, block-size independence, saved and restored state, automation without
// allocation on the audio path, and the editor. One line per check, then a summary; throws
// HostError when any check fails.
void runValidate(const std::string& bundle);

// The host's version and that of every bundle in the bundle folders, for --version.
std::string versionText();
