#include "Commands.h"

#include "Automation.h"
#include "ChunkFile.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PendingFile.h"
#include "PlainValues.h"
#include "PrintableText.h"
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
    requireSeparateFiles({{"OUT", options.output, &audio},
                          {"--save-state", options.saveState, state ? &*state : nullptr},
                          {"IN", options.input},
                          {"--automation", options.automation}});
    requireSeparateFiles({{"OUT", options.output, &audio}, {"--load-state", options.loadState}});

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
        const std::vector<uint8_t> record = readChunkRecord(options.loadState);
        try {
            instance.setChunk(record);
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
    std::vector<int64_t> nonFinite(outputs, 0);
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
        clipped = instance.takeClip() || clipped;
        position += frames;
        progress.update(position, total);
    }
    output.close();
    if (state) {
        state->write(instance.chunk(stateChunkID(instance)));
    }

    std::printf("rendered %lld frames at %d Hz in blocks of %d; latency %d samples%s\n",
                static_cast<long long>(format.frames), format.samplerate, options.block,
                instance.latency(), options.compensate ? ", compensated" : "");
    std::vector<std::string> faults;
    for (size_t c = 0; c < outputs; ++c) {
        const std::string poisoned = nonFinite[c] > 0 ? nonFiniteText(nonFinite[c]) : "";
        std::printf("output %zu: peak %s, clipped: %s%s%s\n", c + 1, levelText(peaks[c]).c_str(),
                    peaks[c] > 1.0f ? "yes" : "no", poisoned.empty() ? "" : ", ", poisoned.c_str());
        if (!poisoned.empty()) {
            faults.push_back("output " + std::to_string(c + 1) + " holds " + poisoned);
        }
    }
    std::printf("plug-in clip light: %s\n", clipped ? "on" : "off");
    if (const std::string late =
            lateEvents(events, format.frames, format.samplerate, options.automation);
        !late.empty()) {
        if (!options.strict) {
            std::fprintf(stderr, "tessavine-host: warning: %s\n", printableText(late).c_str());
        }
        faults.push_back(late);
    }
    if (options.strict && !faults.empty()) {
        throw HostError("--strict: " + faults.front() + "; nothing was written");
    }
    PendingFile::commitAll({state ? &*state : nullptr, &audio});
}
