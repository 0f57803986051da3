/*
 * Draws the plug-in's editor into a PNG, optionally after playing a sound file and running
 * scripted window events. runDraw sets up the instance first, then opens an editor session on it;
 * audio, events, picture and saved state follow in that order, so the picture and the state both
 * show the result of the events. Both output files are committed together at the end, and the
 * report is printed after that.
 */
#include "DrawCommand.h"

#include "CapsuleInputs.h"
#include "Commands.h"
#include "EditorSession.h"
#include "HostError.h"
#include "HostInstance.h"
#include "InterleavedRenderer.h"
#include "LoadedPlugIn.h"
#include "PendingFile.h"
#include "PlainValues.h"
#include "PrintableText.h"
#include "StartingSettings.h"
#include "StateChunk.h"
#include "WindowEvents.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Idles at the host's pace before the picture: the editor takes its values and first levels.
constexpr int kIdles = 4;
// Frames per block of the input, as a workstation plays at a common buffer size.
constexpr int32_t kBlock = 512;

// Plays the whole input through the instance as a workstation does, the run loop moved on
// with the audio's time, so that the editor's idle timer fires every 50 ms of audio.
int64_t playThrough(EditorSession& session, CapsuleInputs& input, const PlugInTypeInfo& type)
{
    // The input arrives as one vector per channel while the renderer takes interleaved frames,
    // hence the two sets of buffers. They are made once, at the full block size, and reused.
    InterleavedRenderer renderer(session.plugIn(), type, kBlock);
    const auto inputs = size_t(renderer.inputs());
    std::vector<std::vector<float>> planar(inputs, std::vector<float>(size_t(kBlock)));
    std::vector<float> in(size_t(kBlock) * inputs);
    std::vector<float> out(size_t(kBlock) * size_t(renderer.outputs()));
    int64_t played = 0;
    uint64_t shownMs = 0;
    while (played < input.frames()) {
        // The last block may be shorter: 1000 frames play as 512 and 488.
        const auto frames = int32_t(std::min<int64_t>(kBlock, input.frames() - played));
        input.read(planar, 0, frames);
        for (size_t t = 0; t < size_t(frames); ++t) {
            for (size_t c = 0; c < inputs; ++c) {
                in[t * inputs + c] = planar[c][t];
            }
        }
        renderer.render(in.data(), out.data(), frames);
        played += frames;
        // The time is worked out from the total played, not added up per block, so rounding does
        // not build up. At 48000 Hz the blocks end at 10, 21 and 32 ms, and the run loop moves on
        // by 10, 11 and 11.
        const uint64_t now = uint64_t(played) * 1000 / uint64_t(input.sampleRate());
        session.runFor(uint32_t(now - shownMs));
        shownMs = now;
    }
    return played;
}

// A snapshot of all the controls. They are numbered from 1, so control n lands at position n - 1.
std::vector<int32_t> controlValues(const HostInstance& instance)
{
    std::vector<int32_t> values;
    for (int32_t index = 1; index <= instance.controlCount(); ++index) {
        values.push_back(instance.controlValue(index));
    }
    return values;
}

} // namespace

// Parsing writes straight into options, so that object must outlive the parse.
CLI::App* addDrawCommand(CLI::App& app, DrawOptions& options)
{
    CLI::App* draw = app.add_subcommand("draw", "Draw the plug-in's editor window into a PNG");
    draw->add_option("BUNDLE", options.bundle, "The plug-in bundle directory")->required();
    draw->add_option("OUT", options.output, "Output PNG file of the window")->required();
    draw->add_option("--input", options.input,
                     "Play this sound file through the plug-in first (meters and LEDs)");
    draw->add_option("--load-state", options.loadState,
                     "Restore a saved chunk record before --set");
    // Each --event takes exactly one value, so it cannot swallow the positional arguments after
    // it; repeated ones are all kept, in the order given.
    draw->add_option("--event", options.events,
                     "A window event, in order: 'click X Y [MODIFIERS]', "
                     "'drag X1 Y1 X2 Y2 [MODIFIERS]', 'wheel X Y STEPS [MODIFIERS]', "
                     "'key NAME [MODIFIERS]', 'idle MS'")
        ->type_name("EVENT")
        ->take_all()
        ->allow_extra_args(false);
    draw->add_option("--save-state", options.saveState,
                     "Save the state chunk record after the events");
    draw->add_option("--window", options.window,
                     "Host window size WIDTHxHEIGHT, at least the plug-in's (780x402)");
    return draw;
}

void runDraw(const DrawOptions& options)
{
    PendingFile picture(options.output);
    std::optional<PendingFile> state;
    if (!options.saveState.empty()) {
        state.emplace(options.saveState);
    }
    // As for a render: the saved state may go back where it came from.
    requireSeparateFiles({{"OUT", options.output, &picture},
                          {"--save-state", options.saveState, state ? &*state : nullptr},
                          {"--input", options.input}});
    requireSeparateFiles({{"OUT", options.output, &picture}, {"--load-state", options.loadState}});
    LoadedPlugIn plugIn(options.bundle);
    const PlugInTypeInfo& type = plugIn.type();
    std::optional<CapsuleInputs> input;
    if (!options.input.empty()) {
        // An empty channel list means the file itself must have as many channels as the plug-in
        // has inputs.
        input.emplace(std::vector<std::string>{options.input}, "", type.numInputs);
    }

    HostInstance instance(plugIn, /*tokenTask=*/true);
    // The input is opened before this point because its rate, when there is one, sets the
    // instance's.
    instance.setSampleRate(input ? input->sampleRate() : kInstanceSampleRate);
    applyStartingSettings(instance, options.loadState, options.settings);
    int32_t width = 0;
    int32_t height = 0;
    // The plug-in's own view size is the starting point; --window is parsed over it.
    viewSize(instance, width, height);
    if (!options.window.empty()) {
        parseWindowSize(options.window, width, height);
    }

    int64_t played = 0;
    std::vector<int32_t> before, after;
    {
        // The session refers to the instance, so it lives in this inner scope and is gone before
        // the files are committed.
        EditorSession session(instance, width, height);
        for (int i = 0; i < kIdles; ++i) {
            instance.idle();
        }
        session.paintInvalid();
        if (input) {
            played = playThrough(session, *input, type);
        }
        // Taken after the settings and the playing, so a difference from the second snapshot arose
        // while the events ran.
        before = controlValues(instance);
        for (const std::string& event : options.events) {
            runScriptedEvent(session, event);
        }
        after = controlValues(instance);
        // Goes to the pending file's path; the message names the output the user asked for.
        if (!session.window().writePng(picture.path())) {
            throw HostError("cannot write the picture to '" + options.output + "'");
        }
        if (state) {
            state->write(instance.chunk(stateChunkID(instance)));
        }
    }
    // Reached only when the picture and any state were written, so a failure in one leaves both
    // uncommitted. The null entry stands for no --save-state.
    PendingFile::commitAll({&picture, state ? &*state : nullptr});

    if (input) {
        std::printf("played '%s' through the plug-in: %lld frames at %d Hz\n",
                    printableText(options.input).c_str(), static_cast<long long>(played),
                    input->sampleRate());
    }
    for (size_t i = 0; i < after.size(); ++i) {
        const auto index = int32_t(i + 1);
        // Compares the raw control values and prints the new one as a plain value, only for
        // controls that have a plain description.
        if (after[i] != before[i] && describesControl(index)) {
            std::printf("changed by the events: %s=%.9g\n",
                        printableText(instance.controlInfo(index).name).c_str(),
                        plainValueOf(index, after[i]));
        }
    }
    std::printf("drew the plug-in window, %d x %d, to '%s'\n", width, height,
                printableText(options.output).c_str());
}
