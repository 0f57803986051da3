#include "Commands.h"

#include "Automation.h"
#include "ChunkFile.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PendingFile.h"
#include "PlainValues.h"
#include "SoundFiles.h"
#include "StateChunk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr int32_t kLargestBlock = 65536;

// Progress on standard error, shown only once a render has run for a while.
class Progress
{
public:
    void update(int64_t done, int64_t total)
    {
        const auto now = Clock::now();
        if (now - start < std::chrono::seconds(2) || now - shown < std::chrono::milliseconds(500)) {
            return;
        }
        shown = now;
        std::fprintf(stderr, "\rrendering: %3d %%", int(100 * done / std::max<int64_t>(total, 1)));
        visible = true;
    }
    ~Progress()
    {
        if (visible) {
            std::fprintf(stderr, "\n");
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    Clock::time_point shown{};
    bool visible = false;
};

std::string levelText(float peak)
{
    if (!(peak > 0.0f)) {
        return "-inf dBFS";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(double(peak)));
    return text;
}

} // namespace

void runRender(const RenderOptions& options)
{
    if (options.block < 1 || options.block > kLargestBlock) {
        throw HostError("--block takes 1 to " + std::to_string(kLargestBlock) + " samples");
    }
    LoadedPlugIn plugIn(options.bundle);
    const PlugInTypeInfo& type = plugIn.type();
    SoundReader input(options.input);
    const SF_INFO& format = input.info();
    if (format.channels != type.numInputs) {
        throw HostError("'" + options.input + "' has " + std::to_string(format.channels) +
                        " channels; the plug-in takes " + std::to_string(type.numInputs) +
                        " (one per input, in its order)");
    }

    HostInstance instance(plugIn, options.tokenTask);
    instance.setSampleRate(format.samplerate);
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
        options.automation.empty()
            ? std::vector<AutomationEvent>{}
            : readAutomation(options.automation, instance, format.samplerate);
    instance.idle();

    PendingFile audio(options.output);
    std::optional<PendingFile> state;
    if (!options.saveState.empty()) {
        state.emplace(options.saveState);
    }
    SoundWriter output(audio.path(), options.output, format.samplerate, type.numOutputs,
                       format.format);

    // With compensation the plug-in's delay is cut from the front and made up at the end, so
    // the output lines up with the input and keeps its length.
    const int64_t latency = options.compensate ? instance.latency() : 0;
    const int64_t total = format.frames + latency;
    const auto block = size_t(options.block);
    const auto inputs = size_t(type.numInputs);
    const auto outputs = size_t(type.numOutputs);
    std::vector<float> inFrames(block * inputs), outFrames(block * outputs);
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
    Progress progress;

    size_t next = 0;
    for (int64_t position = 0; position < total;) {
        for (; next < events.size() && events[next].frame <= position; ++next) {
            instance.setControlValue(events[next].change.index, events[next].change.hostValue);
        }
        int64_t frames = std::min<int64_t>(int64_t(block), total - position);
        if (next < events.size()) {
            frames = std::min(frames, events[next].frame - position);
        }
        input.read(inFrames.data(), frames);
        for (int64_t t = 0; t < frames; ++t) {
            for (size_t c = 0; c < inputs; ++c) {
                inChannels[c][size_t(t)] = inFrames[size_t(t) * inputs + c];
            }
        }
        instance.render(inPointers.data(), outPointers.data(), int32_t(frames));

        const int64_t skipped = std::clamp<int64_t>(latency - position, 0, frames);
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
    output.close();
    if (state) {
        state->write(instance.chunk(stateChunkID(instance)));
        state->commit();
    }
    audio.commit();

    std::printf("rendered %lld frames at %d Hz in blocks of %d; latency %d samples%s\n",
                static_cast<long long>(format.frames), format.samplerate, options.block,
                instance.latency(), options.compensate ? ", compensated" : "");
    for (size_t c = 0; c < outputs; ++c) {
        std::printf("output %zu: peak %s, clipped: %s\n", c + 1, levelText(peaks[c]).c_str(),
                    peaks[c] > 1.0f ? "yes" : "no");
    }
    std::printf("plug-in clip light: %s\n", clipped ? "on" : "off");
}
