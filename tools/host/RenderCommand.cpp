/*
 * Renders input files offline through the plug-in into a sound file and reports levels and faults.
 * runRender claims the output files, sets up the plug-in and then loops over blocks: apply the
 * automation that is due, read input, render, cut the compensated lead-in, measure and write.
 * Blocks are shortened so that automation takes effect on its exact frame. The outputs go to
 * pending files and are committed together at the very end, so an error at any earlier step leaves
 * them uncommitted.
 */
#include "Commands.h"

#include "Automation.h"
#include "CapsuleInputs.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "OutputFormat.h"
#include "PendingFile.h"
#include "PrintableText.h"
#include "Progress.h"
#include "SoundFiles.h"
#include "StartingSettings.h"
#include "StateChunk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr int32_t kLargestBlock = 65536;
// Half of the plug-in's 8192-sample frame: what its window takes to rise to full weight.
constexpr int64_t kPreroll = 4096;
std::string levelText(float peak)
{
    // Catches silence before the logarithm, which has no finite value at 0. A peak of 0.5 gives
    // -6.02 dBFS.
    if (!(peak > 0.0f)) {
        return "-inf dBFS";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(double(peak)));
    return text;
}

// "12288 non-finite samples (NaN or infinity)".
std::string nonFiniteText(int64_t count)
{
    return std::to_string(count) + " non-finite sample" + (count == 1 ? "" : "s") +
           " (NaN or infinity)";
}

// What is to say of automation events at or after the input's last frame, which a render
// never hears; empty when there are none.
std::string lateEvents(const std::vector<AutomationEvent>& events, int64_t frames, int32_t rate,
                       const std::string& path)
{
    const auto first = std::find_if(events.begin(), events.end(),
                                    [&](const AutomationEvent& e) { return e.frame >= frames; });
    if (first == events.end()) {
        return "";
    }
    // Counts everything from the first late event to the end of the list, which relies on the
    // events being in frame order. The render loop relies on it too.
    const auto count = events.end() - first;
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.3f s", double(frames) / rate);
    return std::to_string(count) + " automation event" + (count == 1 ? "" : "s") +
           " at or after the end of the input (" + seconds + ") changed nothing in the output, " +
           "the first on " + path + ":" + std::to_string(first->line);
}

} // namespace

void runRender(const RenderOptions& options)
{
    if (options.block < 1 || options.block > kLargestBlock) {
        throw HostError("--block takes 1 to " + std::to_string(kLargestBlock) + " samples");
    }
    PendingFile audio(options.output);
    std::optional<PendingFile> state;
    if (!options.saveState.empty()) {
        state.emplace(options.saveState);
    }
    // The saved state may go back where it came from: the record is read whole before the
    // render starts.
    std::vector<NamedFile> files = {{"OUT", options.output, &audio},
                                    {"--save-state", options.saveState, state ? &*state : nullptr},
                                    {"--automation", options.automation}};
    for (const std::string& input : options.inputs) {
        files.push_back({"IN", input});
    }
    requireSeparateFiles(files);
    // --load-state is compared with OUT in a call of its own; in the list above it would also be
    // barred from naming the same file as --save-state.
    requireSeparateFiles({{"OUT", options.output, &audio}, {"--load-state", options.loadState}});

    LoadedPlugIn plugIn(options.bundle);
    const PlugInTypeInfo& type = plugIn.type();
    CapsuleInputs input(options.inputs, options.channels, type.numInputs);
    const int32_t sampleRate = input.sampleRate();

    HostInstance instance(plugIn, options.tokenTask);
    instance.setSampleRate(sampleRate);
    applyStartingSettings(instance, options.loadState, options.settings);
    const std::vector<AutomationEvent> events =
        options.automation.empty() ? std::vector<AutomationEvent>{}
                                   : readAutomation(options.automation, instance, sampleRate);
    instance.idle();

    SoundWriter output(audio.path(), options.output, sampleRate, type.numOutputs,
                       outputFormat(options.output, input.format(), options.outputFormat,
                                    type.numOutputs, sampleRate));

    // With compensation the plug-in's delay is cut from the front and made up at the end, so
    // the output lines up with the input and keeps its length. The pre-roll is a workstation's:
    // half a frame of silence before the file, so that the file's first sample reaches the
    // plug-in's first frame at full weight rather than on the rising half of its window.
    const int64_t preroll = options.compensate && options.preroll ? kPreroll : 0;
    // Read after the settings, the automation file and the idle call, so it is the delay of the
    // plug-in as configured for this render.
    const int64_t latency = options.compensate ? instance.latency() : 0;
    const int64_t skip = preroll + latency;
    // The lead-in that is skipped equals what is added to the total, so the output is as long as
    // the input. With 48000 input frames, a pre-roll of 4096 and a latency of 8192, 60288 frames
    // are rendered, the first 12288 are dropped and 48000 are written.
    const int64_t total = preroll + input.frames() + latency;
    const auto block = size_t(options.block);
    const auto inputs = size_t(type.numInputs);
    const auto outputs = size_t(type.numOutputs);
    std::vector<float> outFrames(block * outputs);
    std::vector<std::vector<float>> inChannels(inputs, std::vector<float>(block));
    std::vector<std::vector<float>> outChannels(outputs, std::vector<float>(block));
    // These point into the channel vectors, which must not be resized from here on.
    std::vector<float*> inPointers, outPointers;
    for (auto& channel : inChannels) {
        inPointers.push_back(channel.data());
    }
    for (auto& channel : outChannels) {
        outPointers.push_back(channel.data());
    }
    std::vector<float> peaks(outputs, 0.0f);
    std::vector<int64_t> nonFinite(outputs, 0);
    bool clipped = false;
    Progress progress(!options.quiet);

    size_t next = 0;
    for (int64_t position = 0; position < total;) {
        // Event frames count from the start of the input, so the pre-roll is added to compare them
        // with `position`. Events on the same frame are all applied, in list order, before that
        // frame is rendered.
        for (; next < events.size() && events[next].frame + preroll <= position; ++next) {
            instance.setControlValue(events[next].change.index, events[next].change.hostValue);
        }
        int64_t frames = std::min<int64_t>(int64_t(block), total - position);
        if (next < events.size()) {
            // Ends the block where the next event falls. With blocks of 512, no pre-roll and an
            // event at 700, the blocks start at 0, 512 and 700, the second being 188 frames long.
            // The loop above has consumed everything due, so at least one frame is left and the
            // render moves on.
            frames = std::min(frames, events[next].frame + preroll - position);
        }
        // How much of this block still belongs to the pre-roll. With blocks of 3000 the first is
        // all silence; the second has 1096 silent frames and then 1904 from the input, read in at
        // that offset.
        const int64_t silent = std::clamp<int64_t>(preroll - position, 0, frames);
        for (auto& channel : inChannels) {
            std::fill(channel.begin(), channel.begin() + silent, 0.0f);
        }
        input.read(inChannels, size_t(silent), frames - silent);
        instance.render(inPointers.data(), outPointers.data(), int32_t(frames));

        // The same clamp for the output: a skip of 12288 with blocks of 5000 drops two whole
        // blocks and 2288 frames of the third, which then writes 2712.
        const int64_t skipped = std::clamp<int64_t>(skip - position, 0, frames);
        for (int64_t t = skipped; t < frames; ++t) {
            for (size_t c = 0; c < outputs; ++c) {
                const float sample = outChannels[c][size_t(t)];
                // Non-finite samples stay out of the peak, where an infinity would hide the real
                // level, but they are still written to the output as they are.
                if (std::isfinite(sample)) {
                    peaks[c] = std::max(peaks[c], std::fabs(sample));
                } else {
                    ++nonFinite[c];
                }
                outFrames[size_t(t - skipped) * outputs + c] = sample;
            }
        }
        output.write(outFrames.data(), frames - skipped);

        instance.idle();
        // takeClip comes first so that it is called after every block; the other way round, the
        // short circuit would stop calling it after the first clip.
        clipped = instance.takeClip() || clipped;
        position += frames;
        progress.update(position, total);
    }
    progress.finish();
    output.close();
    // Taken after the last block, so the saved state includes what the automation changed.
    if (state) {
        state->write(instance.chunk(stateChunkID(instance)));
    }

    std::printf("rendered %lld frames at %d Hz in blocks of %d; latency %d samples%s\n",
                static_cast<long long>(input.frames()), sampleRate, options.block,
                instance.latency(),
                !options.compensate ? ""
                : preroll != 0      ? ", compensated, after a pre-roll of 4096 samples"
                                    : ", compensated, without pre-roll");
    std::vector<std::string> faults;
    for (size_t c = 0; c < outputs; ++c) {
        const std::string poisoned = nonFinite[c] > 0 ? nonFiniteText(nonFinite[c]) : "";
        // Clipping here means a peak above 1.0; exactly 1.0 does not count. The plug-in's own clip
        // light is reported separately below.
        std::printf("output %zu: peak %s, clipped: %s%s%s\n", c + 1, levelText(peaks[c]).c_str(),
                    peaks[c] > 1.0f ? "yes" : "no", poisoned.empty() ? "" : ", ", poisoned.c_str());
        if (!poisoned.empty()) {
            faults.push_back("output " + std::to_string(c + 1) + " holds " + poisoned);
        }
    }
    std::printf("plug-in clip light: %s\n", clipped ? "on" : "off");
    if (const std::string late = lateEvents(events, input.frames(), sampleRate, options.automation);
        !late.empty()) {
        if (!options.strict) {
            std::fprintf(stderr, "tessavine-host: warning: %s\n", printableText(late).c_str());
        }
        faults.push_back(late);
    }
    // Thrown before the commit, so a strict failure keeps both files back. Only the first fault is
    // named: non-finite samples by output number, then late automation.
    if (options.strict && !faults.empty()) {
        throw HostError("--strict: " + faults.front() + "; nothing was written");
    }
    PendingFile::commitAll({state ? &*state : nullptr, &audio});
}
