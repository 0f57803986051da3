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

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace {

// Serves as the program name in the help and as the prefix of each error line main prints itself.
constexpr const char kProgram[] = "tessavine-host";

// Adjacent literals join into one string, so each piece carries its own line break. The command
// summaries are written by hand: an option added or renamed in main, or in the draw and play
// command setup, has to be changed here as well.
constexpr const char kDescription[] =
    "A test host for Tessavine plug-in bundles: it loads BUNDLE (a .dpm directory) as an audio\n"
    "workstation does and drives it through the plug-in library's routine table.\n"
    "\n"
    "  tessavine-host info BUNDLE\n"
    "      identity, IDs, version, gestalts, channel formats, latency, chunks and controls\n"
    "  tessavine-host render BUNDLE IN.wav OUT.wav [--set NAME=VALUE]... [--automation FILE]\n"
    "      [--block N] [--compensate [--no-preroll]] [--load-state FILE] [--save-state FILE]\n"
    "      [--channels 1,3,2,4] [--format F] [--bits N] [--float] [--no-token-task] [--strict]\n"
    "  tessavine-host render BUNDLE OUT.wav --inputs A.wav B.wav ... [the options above]\n"
    "      renders IN.wav (or the --inputs files) through one instance at the file's rate\n"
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
    "      window on the X display (Escape or closing the window ends)\n"
    "  tessavine-host state FILE [BUNDLE]\n"
    "      prints a saved state record (--save-state, chunk) as plain values per control\n"
    "  tessavine-host validate BUNDLE\n"
    "      checks the bundle as a plug-in validator does; one line per check, exit 1 on failure\n"
    "\n"
    "BUNDLE is a .dpm folder, or the name of one in the folders of TESSAVINE_PLUGIN_PATH or\n"
    "the installation's lib/tessavine/plug-ins (tessavine-host info \"Tessavine Stereo\").\n"
    "-q prints nothing but errors; --version shows the host's and the bundles' versions.\n";

// Shown after the option list in the help. The figures in it, such as the latency of 8192 samples,
// the pre-roll of 4096 and the limit of 16 MiB, are plain text and do not follow the code when a
// constant changes.
constexpr const char kFooter[] =
    "Plain values: --set and automation files name a control as 'info' lists it, or by its\n"
    "number there, and give a plain value in the parameter's unit (Type 0 = figure-eight, 0.5 =\n"
    "cardioid, 1 = omni; frequencies in Hz; gains in dB) or, for the model lists, the solo\n"
    "codes and the proximity switch, a choice by its name or number ('info' lists them: the\n"
    "models from the bundle's data file, each solo code with what it plays). This host maps\n"
    "them onto the 32-bit host range with the Tessavine core's parameter table, which it links\n"
    "for that alone; a value outside the parameter's range is an error, and an unknown name\n"
    "gets the nearest names suggested.\n"
    "\n"
    "Audio: IN.wav has one channel per plug-in input, in the plug-in's order (Tessavine\n"
    "Stereo: 1 left omni, 2 right omni, 3 left figure-eight, 4 right figure-eight; Tessavine:\n"
    "1 omni, 2 figure-eight). --channels 1,3,2,4 gives input i the file's channel number i, so\n"
    "a recording in per-microphone order (left omni, left figure-eight, right omni, right\n"
    "figure-eight) takes --channels 1,3,2,4. --inputs takes one file per microphone (two\n"
    "channels: omni, figure-eight) or one mono file per input in the plug-in's order; all of\n"
    "one rate and one length. OUT has one channel per output, the input's rate and length;\n"
    "its format follows its extension (wav, flac, aiff, caf, ogg, ... as libsndfile writes\n"
    "them) or --format, its samples the input's format unless --bits N or --float say else.\n"
    "Without --compensate the output starts with the plug-in's latency (8192 samples) of\n"
    "delay. --compensate removes it, and first pre-rolls 4096 samples of silence, as a\n"
    "workstation does, so that the file's first sample is at full weight (without the\n"
    "pre-roll, --no-preroll, the first 4096 samples fade in through the plug-in's window).\n"
    "Progress shows on a terminal only.\n"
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

// Gives render, chunk, draw and play the same --set. take_all keeps every occurrence in the order
// given, and allow_extra_args(false) limits each --set to one value; without it the vector option
// would go on taking words, and in "--set A=1 IN.wav OUT.wav" the file names could be read as
// settings. The vector is filled during the parse, so it must live at least that long.
void addSettings(CLI::App& command, std::vector<std::string>& settings)
{
    command
        .add_option("--set", settings, "Set a control before the render: NAME=VALUE, a plain value")
        ->type_name("NAME=VALUE")
        ->take_all()
        ->allow_extra_args(false);
}

} // namespace

// Builds the command tree, parses, then runs the one command that was given. Exit codes: 0 for
// success, help and version, 1 for a failure while a command runs, 2 for a command line that
// cannot be read. CLI11 keeps references to the variables declared along the way and writes to
// them in app.parse, so they must stay in this scope and hold nothing useful for the commands
// before that call.
int main(int argc, char** argv)
{
    CLI::App app(kDescription, kProgram);
    app.footer(kFooter);
    // Exactly one command must be given; the dispatch at the end relies on this when its last
    // branch takes chunk without asking.
    app.require_subcommand(1);

    std::string bundle;
    CLI::App* info = app.add_subcommand("info", "Identity, gestalts, channels, latency, controls");
    info->add_option("BUNDLE", bundle, "The plug-in bundle directory")->required();

    RenderOptions render;
    // Shared by render and chunk, which is possible because only one command is accepted per run.
    // The options are phrased as negatives, so the value is inverted where it is handed on.
    bool noTokenTask = false;
    CLI::App* renderCommand =
        app.add_subcommand("render", "Render a sound file through the plug-in");
    renderCommand->add_option("BUNDLE", render.bundle, "The plug-in bundle directory")->required();
    // Holds IN and OUT, or OUT alone. Which count is right depends on whether --inputs was given,
    // and that is known only after the parse, so the option accepts one or two here and the
    // dispatch checks the combination.
    std::vector<std::string> renderFiles;
    renderCommand
        ->add_option("IN OUT", renderFiles,
                     "Input and output sound files (OUT alone with --inputs)")
        ->required()
        ->expected(1, 2);
    // At least one file; the -1 means no upper limit.
    renderCommand
        ->add_option("--inputs", render.inputs, "Input files, one per microphone or per input")
        ->expected(1, -1);
    renderCommand->add_option("--channels", render.channels,
                              "Input i takes channel number i: 1,3,2,4");
    renderCommand->add_option("--format", render.outputFormat.format,
                              "Output container by extension name (flac, wav, aiff, ...)");
    renderCommand->add_option("--bits", render.outputFormat.bits,
                              "Output bits per sample: 8, 16, 24, 32 (64 with --float)");
    renderCommand->add_flag("--float", render.outputFormat.floating,
                            "Output floating-point samples");
    addSettings(*renderCommand, render.settings);
    renderCommand->add_option("--automation", render.automation,
                              "Host automation: lines 'seconds,control name,plain value'");
    // capture_default_str copies the value render.block has at this moment into the help, so a
    // different default has to be set before this call.
    renderCommand->add_option("--block", render.block, "Samples per block (1 to 65536)")
        ->capture_default_str();
    renderCommand->add_flag("--compensate", render.compensate,
                            "Remove the reported latency, as a workstation's delay compensation, "
                            "after a pre-roll of 4096 samples of silence");
    // Kept apart from render because the option says the opposite of the field: render.preroll
    // gets the inverted value after the parse.
    bool noPreroll = false;
    renderCommand->add_flag("--no-preroll", noPreroll, "With --compensate: no pre-roll");
    renderCommand->add_option("--load-state", render.loadState,
                              "Restore a saved chunk record before rendering");
    renderCommand->add_option("--save-state", render.saveState,
                              "Save the state chunk record after rendering");
    renderCommand->add_flag("--no-token-task", noTokenTask,
                            "Run without the host's automation service");
    renderCommand->add_flag("--strict", render.strict,
                            "Fail, writing nothing, on non-finite output samples or automation "
                            "events after the end of the input");

    // chunk has its own variables instead of using those of render, and passes them to runChunk
    // one by one.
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
    // addDrawCommand registers the command and binds its options to drawOptions; --set is added
    // here so that it behaves as in the other commands. The play command below is set up in the
    // same way.
    CLI::App* draw = addDrawCommand(app, drawOptions);
    addSettings(*draw, drawOptions.settings);
    PlayOptions playOptions;
    CLI::App* play = addPlayCommand(app, playOptions);
    addSettings(*play, playOptions.settings);

    std::string statePath;
    CLI::App* state = app.add_subcommand("state", "Print a saved state record as plain values");
    state->add_option("FILE", statePath, "A chunk record file")->required();
    // Not required: if BUNDLE is left out the string stays empty, and runState receives it like
    // that.
    std::string stateBundle;
    state->add_option("BUNDLE", stateBundle,
                      "The plug-in bundle (default: the record's plug-in in the bundle folders)");

    std::string validateBundle;
    CLI::App* validate =
        app.add_subcommand("validate", "Check a bundle as a plug-in validator does");
    validate->add_option("BUNDLE", validateBundle, "The plug-in bundle directory")->required();

    bool quiet = false;
    app.add_flag("-q,--quiet", quiet, "Print nothing but errors");
    // Takes the function, not its result, so versionText runs only when --version is given. CLI11
    // then leaves the parse with an exception whose exit code is 0, which the handler below turns
    // into normal output.
    app.set_version_flag("--version", versionText, "The host's and the bundles' versions");
    app.fallthrough();

    // CLI11 would only say that a command is required.
    const std::string command = argc > 1 ? argv[1] : "";
    std::string names;
    bool known = false;
    // The filter that accepts everything is needed: called without one, get_subcommands lists only
    // the commands already parsed, and at this point there are none. The loop both collects the
    // names for the message, starting "info, render, chunk", and looks for the first argument
    // among them.
    for (const CLI::App* subcommand : app.get_subcommands([](const CLI::App*) { return true; })) {
        names += (names.empty() ? "" : ", ") + subcommand->get_name();
        known = known || subcommand->get_name() == command;
    }
    // Handles only a first argument that looks like a command. With no argument at all, or with an
    // option first as in "-q render", the parser below decides.
    if (!command.empty() && command[0] != '-' && !known) {
        std::fprintf(stderr, "%s: unknown command '%s' (%s; see --help)\n", kProgram,
                     printableText(command).c_str(), names.c_str());
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version arrive as exceptions too, with exit code 0; app.exit prints their text.
        // Every other parse error becomes one line on standard error and exit code 2.
        if (error.get_exit_code() == 0) {
            return app.exit(error); // help, version
        }
        std::fprintf(stderr, "%s: %s (see --help)\n", kProgram,
                     printableText(error.what()).c_str());
        return 2;
    }

    if (quiet) {
        // Whatever is still in the stdio buffer has to go out before the descriptor changes, or it
        // would end up in /dev/null. Redirecting the descriptor itself also covers code that
        // writes to standard output without going through this program's stdout. Standard error is
        // left alone, so errors still show, and since the parse is over, help and version are not
        // affected.
        std::fflush(stdout);
        ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO); // the plug-in's lines too
    }
    // parsed() is true for the command that was given, and require_subcommand made sure there is
    // one, so exactly one branch runs.
    try {
        if (info->parsed()) {
            runInfo(bundle);
        } else if (renderCommand->parsed()) {
            render.tokenTask = !noTokenTask;
            render.preroll = !noPreroll;
            render.quiet = quiet;
            // The output is the last name in both forms, "IN OUT" and "OUT" with --inputs. The
            // option is required, so the list is not empty here.
            render.output = renderFiles.back();
            // The two sides are equal in just the two wrong cases: no --inputs and one name (true
            // == true), or --inputs and two names (false == false). "IN.wav OUT.wav" without
            // --inputs gives true == false and passes. The number of names then picks the message.
            if (render.inputs.empty() == (renderFiles.size() == 1)) {
                throw HostError(renderFiles.size() == 1
                                    ? "render takes IN.wav OUT.wav, or OUT.wav with --inputs"
                                    : "render takes OUT.wav alone with --inputs, not IN.wav too");
            }
            // Turns the plain form into a list of one file, so runRender finds its sources in
            // render.inputs either way.
            if (render.inputs.empty()) {
                render.inputs = {renderFiles.front()};
            }
            runRender(render);
        } else if (draw->parsed()) {
            runDraw(drawOptions);
        } else if (play->parsed()) {
            runPlay(playOptions);
        } else if (state->parsed()) {
            runState(statePath, stateBundle);
        } else if (validate->parsed()) {
            runValidate(validateBundle);
        } else {
            // Only chunk is left at this point. A new command needs a branch of its own above, or
            // it would run as chunk with empty arguments.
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
