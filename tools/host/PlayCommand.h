#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

struct PlayOptions
{
    std::string bundle;
    std::string input;                 // the recording, played round and round
    std::vector<std::string> settings; // NAME=VALUE, plain values
    std::string automation;            // file, or empty; applied on every pass
    std::string loadState;             // chunk record file, or empty
    std::string saveState;             // written when the window closes, or empty
    std::string output;                // what was played, or empty
    double seconds = 0;                // 0: until the window closes
    bool noAudio = false;
    std::string audioApi; // RtAudio API name, or empty for the first with a device
    std::string device;   // device name, or empty for the default output
    int32_t buffer = 256; // frames per device buffer
    std::string window;   // "WIDTHxHEIGHT", or empty for the plug-in's view size
};

// The `play` command and its options, except --set, on `app`.
CLI::App* addPlayCommand(CLI::App& app, PlayOptions& options);

// Live play: the plug-in's editor in a window on the X display, the recording played through
// the plug-in in real time, round and round, through an audio device (audio on the device's
// thread; window, idle and run loop on this one), until the window closes, Escape is pressed,
// or the time is up. Then writes the state and the recording, and prints what was played.
// Throws HostError (no display, no device, ...) before anything reaches the output files.
void runPlay(const PlayOptions& options);
