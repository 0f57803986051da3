// tessavine-host: a command-line stand-in for the audio workstation. It loads a plug-in bundle
// as a host does and drives it through the plug-in library's routine table alone: identity,
// controls, audio in blocks, latency, clip state, chunks, idle and the plug-in's window, with
// or without the host's automation service (token task).

#include "Commands.h"
#include "DrawCommand.h"
#include "HostError.h"
#include "PlayCommand.h"
#include "PrintableText.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

namespace {

constexpr const char kProgram[] = "tessavine-host";

constexpr const char kDescription[] =
    "A test host for Tessavine plug-in bundles: it loads BUNDLE (a .dpm directory) as an audio\n"
    "workstation does and drives it through the plug-in library's routine table.\n"
    "\n"
    "  tessavine-host info BUNDLE\n"
    "      identity, IDs, version, gestalts, channel formats, latency, chunks and controls\n"
    "  tessavine-host render BUNDLE IN.wav OUT.wav [--set NAME=VALUE]... [--automation FILE]\n"
    "      [--block N] [--compensate] [--load-state FILE] [--save-state FILE] [--no-token-task]\n"
    "      [--strict]\n"
    "      renders IN.wav through one instance at the file's rate\n"
    "  tessavine-host chunk BUNDLE ID OUT.bin [--set NAME=VALUE]... [--no-token-task]\n"
    "      writes chunk ID ('elck', or the settings chunk 'Tsvs' or 'Tsvm') of a new instance\n"
    "  tessavine-host draw BUNDLE OUT.png [--set NAME=VALUE]... [--input IN.wav]\n"
    "      [--load-state FILE] [--event EVENT]... [--save-state FILE] [--window WxH]\n"
    "      opens the plug-in's editor in a window, plays IN.wav, applies the events, draws\n"
    "      what they change as it comes and writes the window as PNG\n"
    "  tessavine-host play BUNDLE IN.wav [--set NAME=VALUE]... [--automation FILE]\n"
    "      [--load-state FILE] [--save-state FILE] [--output OUT.wav] [--seconds S]\n"
    "      [--no-audio] [--audio-api NAME] [--device NAME] [--buffer N] [--window WxH]\n"
    "      plays IN.wav live through the plug-in, round and round, with its editor in a\n"
    "      window on the X display (Escape or closing the window ends)\n";

constexpr const char kFooter[] =
    "Plain values: --set and automation files name a control as 'info' lists it and give a\n"
    "plain value in the parameter's unit (Type 0 = figure-eight, 0.5 = cardioid, 1 = omni;\n"
    "frequencies in Hz; gains in dB; model and solo lists by index). This host maps them onto\n"
    "the 32-bit host range with the Tessavine core's parameter table, which it links for that\n"
    "alone; a value outside the parameter's range is an error.\n"
    "\n"
    "Audio: IN.wav has one channel per plug-in input, in the plug-in's order (Tessavine\n"
    "Stereo: left omni, right omni, left figure-eight, right figure-eight; Tessavine: omni,\n"
    "figure-eight). OUT.wav has one channel per output, the input's rate and sample format\n"
    "and the input's length; without --compensate it starts with the plug-in's latency (8192\n"
    "samples) of delay.\n"
    "\n"
    "Automation file: lines 'seconds,control name,plain value', applied when the input reaches\n"
    "that time; blank lines and lines starting with # are skipped.\n"
    "\n"
    "State files are chunk records exactly as the plug-in library gives them to a host (header\n"
    "and body). --save-state writes the chunk the plug-in announces ('elck') at the end of the\n"
    "render; --load-state restores the chunk its header names, before --set is applied.\n"
    "\n"
    "Output files are written whole or not at all: each must be a new file or a regular file\n"
    "(a symbolic link is followed to its file) and none may be an input or another output.\n"
    "State and automation files are read up to 16 MiB.\n"
    "\n"
    "On any error the host prints one line on standard error, exits non-zero and leaves its\n"
    "output files untouched.";

void addSettings(CLI::App& command, std::vector<std::string>& settings)
{
    command
        .add_option("--set", settings, "Set a control before the render: NAME=VALUE, a plain value")
        ->type_name("NAME=VALUE")
        ->take_all()
        ->allow_extra_args(false);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app(kDescription, kProgram);
    app.footer(kFooter);
    app.require_subcommand(1);

    std::string bundle;
    CLI::App* info = app.add_subcommand("info", "Identity, gestalts, channels, latency, controls");
    info->add_option("BUNDLE", bundle, "The plug-in bundle directory")->required();

    RenderOptions render;
    bool noTokenTask = false;
    CLI::App* renderCommand =
        app.add_subcommand("render", "Render a sound file through the plug-in");
    renderCommand->add_option("BUNDLE", render.bundle, "The plug-in bundle directory")->required();
    renderCommand->add_option("IN", render.input, "Input sound file, one channel per input")
        ->required();
    renderCommand->add_option("OUT", render.output, "Output sound file, one channel per output")
        ->required();
    addSettings(*renderCommand, render.settings);
    renderCommand->add_option("--automation", render.automation,
                              "Host automation: lines 'seconds,control name,plain value'");
    renderCommand->add_option("--block", render.block, "Samples per block (1 to 65536)")
        ->capture_default_str();
    renderCommand->add_flag("--compensate", render.compensate,
                            "Remove the reported latency, as a workstation's delay compensation");
    renderCommand->add_option("--load-state", render.loadState,
                              "Restore a saved chunk record before rendering");
    renderCommand->add_option("--save-state", render.saveState,
                              "Save the state chunk record after rendering");
    renderCommand->add_flag("--no-token-task", noTokenTask,
                            "Run without the host's automation service");
    renderCommand->add_flag("--strict", render.strict,
                            "Fail, writing nothing, on non-finite output samples or automation "
                            "events after the end of the input");

    std::string chunkBundle, chunkID, chunkOutput;
    std::vector<std::string> chunkSettings;
    CLI::App* chunk = app.add_subcommand("chunk", "Write a chunk record of a new instance");
    chunk->add_option("BUNDLE", chunkBundle, "The plug-in bundle directory")->required();
    chunk->add_option("ID", chunkID, "Chunk ID, four characters ('elck', 'Tsvs' or 'Tsvm')")
        ->required();
    chunk->add_option("OUT", chunkOutput, "Output file for the record")->required();
    addSettings(*chunk, chunkSettings);
    chunk->add_flag("--no-token-task", noTokenTask, "Run without the host's automation service");

    DrawOptions drawOptions;
    CLI::App* draw = addDrawCommand(app, drawOptions);
    addSettings(*draw, drawOptions.settings);
    PlayOptions playOptions;
    CLI::App* play = addPlayCommand(app, playOptions);
    addSettings(*play, playOptions.settings);

    // CLI11 would only say that a command is required.
    const std::string command = argc > 1 ? argv[1] : "";
    if (!command.empty() && command[0] != '-' && command != "info" && command != "render" &&
        command != "chunk" && command != "draw" && command != "play") {
        std::fprintf(stderr,
                     "%s: unknown command '%s' (info, render, chunk, draw or play; see --help)\n",
                     kProgram, printableText(command).c_str());
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error); // help
        }
        std::fprintf(stderr, "%s: %s (see --help)\n", kProgram,
                     printableText(error.what()).c_str());
        return 2;
    }

    try {
        if (info->parsed()) {
            runInfo(bundle);
        } else if (renderCommand->parsed()) {
            render.tokenTask = !noTokenTask;
            runRender(render);
        } else if (draw->parsed()) {
            runDraw(drawOptions);
        } else if (play->parsed()) {
            runPlay(playOptions);
        } else {
            runChunk(chunkBundle, chunkID, chunkOutput, chunkSettings, !noTokenTask);
        }
    } catch (const HostError& error) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: unexpected failure: %s\n", kProgram, error.what());
        return 1;
    }
    return 0;
}
