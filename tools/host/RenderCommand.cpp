#include "Commands.h"

#include "Automation.h"
#include "CapsuleInputs.h"
#include "ChunkFile.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "OutputFormat.h"
#include "PendingFile.h"
#include "PlainValues.h"
#include "Progress.h"
#include "SoundFiles.h"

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
    if (!(peak > 0.0f)) {
        return "-inf dBFS";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(double(peak)));
    return text;
}

// The chunk a host saves an instance's state with: the first the plug-in announces.
uint32_t stateChunkID(const HostInstance& instance)
{
    const auto chunks = instance.chunkList();
    if (chunks.empty()) {
        throw HostError("the plug-in announces no chunk to save its state with");
    }
    return chunks.front().chunkID;
}

} // namespace

void runRender(const RenderOptions& options)
{
    if (options.block < 1 || options.block > kLargestBlock) {
        throw HostError("--block takes 1 to " + std::to_string(kLargestBlock) + " samples");
    }
    LoadedPlugIn plugIn(options.bundle);
    const PlugInTypeInfo& type = plugIn.type();
    CapsuleInputs input(options.inputs, options.channels, type.numInputs);
    const int32_t sampleRate = input.sampleRate();

    HostInstance instance(plugIn, options.tokenTask);
    instance.setSampleRate(sampleRate);
    if (!options.loadState.empty()) {
        try {
            instance.setChunk(readChunkRecord(options.loadState));
        } catch (const HostError& error) {
            throw HostError("loading the state from '" + options.loadState + "': " + error.what());
        }
    }
    for (const std::string& setting : options.settings) {
        const ControlChange change = plainAssignment(instance, setting);
        instance.setControlValue(change.index, change.hostValue);
    }
    const std::vector<AutomationEvent> events =
        options.automation.empty() ? std::vector<AutomationEvent>{}
                                   : readAutomation(options.automation, instance, sampleRate);
    instance.idle();

    PendingFile audio(options.output);
    std::optional<PendingFile> state;
    if (!options.saveState.empty()) {
        state.emplace(options.saveState);
    }
    SoundWriter output(audio.path(), options.output, sampleRate, type.numOutputs,
                       outputFormat(options.output, input.format(), options.outputFormat,
                                    type.numOutputs, sampleRate));

    // With compensation the plug-in's delay is cut from the front and made up at the end, so
    // the output lines up with the input and keeps its length. The pre-roll is a workstation's:
    // half a frame of silence before the file, so that the file's first sample reaches the
    // plug-in's first frame at full weight rather than on the rising half of its window.
    const int64_t preroll = options.compensate && options.preroll ? kPreroll : 0;
    const int64_t latency = options.compensate ? instance.latency() : 0;
    const int64_t skip = preroll + latency;
    const int64_t total = preroll + input.frames() + latency;
    const auto block = size_t(options.block);
    const auto inputs = size_t(type.numInputs);
    const auto outputs = size_t(type.numOutputs);
    std::vector<float> outFrames(block * outputs);
    std::vector<std::vector<float>> inChannels(inputs, std::vector<float>(block));
    std::vector<std::vector<float>> outChannels(outputs, std::vector<float>(block));
    std::vector<float*> inPointers, outPointers;
    for (auto& channel : inChannels) {
        inPointers.push_back(channel.data());
    }
    for (auto& channel : outChannels) {
        outPointers.push_back(channel.data());
    }
    std::vector<float> peaks(outputs, 0.0f);
    bool clipped = false;
    Progress progress(!options.quiet);

    size_t next = 0;
    for (int64_t position = 0; position < total;) {
        for (; next < events.size() && events[next].frame + preroll <= position; ++next) {
            instance.setControlValue(events[next].change.index, events[next].change.hostValue);
        }
        int64_t frames = std::min<int64_t>(int64_t(block), total - position);
        if (next < events.size()) {
            frames = std::min(frames, events[next].frame + preroll - position);
        }
        const int64_t silent = std::clamp<int64_t>(preroll - position, 0, frames);
        for (auto& channel : inChannels) {
            std::fill(channel.begin(), channel.begin() + silent, 0.0f);
        }
        input.read(inChannels, size_t(silent), frames - silent);
        instance.render(inPointers.data(), outPointers.data(), int32_t(frames));

        const int64_t skipped = std::clamp<int64_t>(skip - position, 0, frames);
        for (int64_t t = skipped; t < frames; ++t) {
            for (size_t c = 0; c < outputs; ++c) {
                const float sample = outChannels[c][size_t(t)];
                peaks[c] = std::max(peaks[c], std::fabs(sample));
                outFrames[size_t(t - skipped) * outputs + c] = sample;
            }
        }
        output.write(outFrames.data(), frames - skipped);

        instance.idle();
        clipped = instance.takeClip() || clipped;
        position += frames;
        progress.update(position, total);
    }
    progress.finish();
    output.close();
    if (state) {
        state->write(instance.chunk(stateChunkID(instance)));
        state->commit();
    }
    audio.commit();

    std::printf("rendered %lld frames at %d Hz in blocks of %d; latency %d samples%s\n",
                static_cast<long long>(input.frames()), sampleRate, options.block,
                instance.latency(),
                !options.compensate ? ""
                : preroll != 0      ? ", compensated, after a pre-roll of 4096 samples"
                                    : ", compensated, without pre-roll");
    for (size_t c = 0; c < outputs; ++c) {
        std::printf("output %zu: peak %s, clipped: %s\n", c + 1, levelText(peaks[c]).c_str(),
                    peaks[c] > 1.0f ? "yes" : "no");
    }
    std::printf("plug-in clip light: %s\n", clipped ? "on" : "off");
}
