#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

struct DrawOptions
{
    std::string bundle;
    std::string output;                // PNG file
    std::vector<std::string> settings; // NAME=VALUE, plain values
    std::string input;                 // sound file played before the picture, or empty
    std::string loadState;             // chunk record file, or empty
    std::string saveState;             // chunk record file, or empty
    std::vector<std::string> events;   // scripted window events, in order (WindowEvents.h)
    std::string window;                // "WIDTHxHEIGHT", or empty for the plug-in's view size
};

// The `draw` command and its options, except --set, on `app`.
CLI::App* addDrawCommand(CLI::App& app, DrawOptions& options);

// Opens the plug-in's editor in a host window with those settings, plays the input through
// the instance with the run loop in step, applies the events, drawing what the editor
// invalidates as it comes, and writes the window as a PNG file (and the state after the
// events). Prints what it did and every control the events changed. Throws HostError before
// anything reaches the output files.
void runDraw(const DrawOptions& options);
