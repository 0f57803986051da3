/*
 * Runs a series of checks on a plug-in bundle and prints a pass or FAIL line for each. Most checks
 * make instances with `newInstance`, send test signals through `render` in the blocks `blockSizes`
 * lays out, and compare the samples with an expected result. A check fails by throwing HostError,
 * which `runValidate` catches and counts, so the checks after it still run. Apart from the load
 * check, they share one loaded plug-in but make their own instances, so no instance carries over
 * from one check to the next. Failures are thrown as one error at the end.
 */
#include "Commands.h"

#include "AllocationWatch.h"
#include "HostError.h"
#include "HostInstance.h"
#include "LoadedPlugIn.h"
#include "PlainValues.h"

#include "core/ParameterTable.h"

#include <carbon/Window.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

// Each check drives the bundle as a host would, through the routine table alone, and either
// returns what it saw or throws HostError saying what went wrong. The signals are short, so the
// whole run stays quick even in a sanitizer build.
namespace {

using Channels = std::vector<std::vector<float>>;

// `checkInstances` indexes this list modulo 6 and several messages spell out "44.1 to 192 kHz", so
// a change to the list must reach those places too.
constexpr int32_t kRates[] = {44100, 48000, 88200, 96000, 176400, 192000};
constexpr int kLoads = 3;
constexpr int kInstances = 6;
constexpr size_t kNoiseLength = 20000;
constexpr int64_t kFrame = 8192;

// Seeded noise, the same on every run: one signal per input.
Channels noise(size_t channels, size_t length, uint32_t seed)
{
    Channels signal(channels, std::vector<float>(length));
    uint32_t state = seed;
    for (auto& channel : signal) {
        for (float& sample : channel) {
            // The unsigned product wraps modulo 2^32, which the generator relies on. The state
            // runs on from one channel to the next, so the channels get different noise from one
            // seed.
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits, less 2^23, run from -8388608 to 8388607; divided by 2^24 they
            // give samples from -0.5 to just under 0.5, each exact in a float.
            sample = float(int32_t(state >> 8) - (1 << 23)) / float(1 << 24);
        }
    }
    return signal;
}

// The blocks a render is cut into: a fixed size, or (size 0) a sweep through 1 to 4096.
std::vector<int32_t> blockSizes(int32_t size, size_t length)
{
    std::vector<int32_t> blocks;
    int32_t sweep = 1;
    for (size_t done = 0; done < length;) {
        int32_t next = size;
        if (size == 0) {
            next = sweep;
            sweep = sweep >= 4096 ? 1 : sweep * 2 + 1;
        }
        // Cuts the last block so that the sizes add up to `length` exactly: 20000 samples in
        // blocks of 512 are 39 whole blocks and one of 32.
        next = int32_t(std::min<size_t>(size_t(next), length - done));
        blocks.push_back(next);
        done += size_t(next);
    }
    return blocks;
}

// Renders `input` in those blocks; `beforeBlock` runs on the control path before each one and
// `watch` counts what the render calls themselves allocate.
Channels render(HostInstance& instance, const PlugInTypeInfo& type, const Channels& input,
                const std::vector<int32_t>& blocks,
                const std::function<void(size_t)>& beforeBlock = {}, int64_t* allocations = nullptr)
{
    // Needs at least one input signal, all of the same length, and blocks that add up to no more
    // than that length; the pointers below are not checked against it.
    const size_t length = input.front().size();
    Channels output(size_t(type.numOutputs), std::vector<float>(length));
    std::vector<float*> in(input.size()), out(output.size());
    size_t position = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (beforeBlock) {
            beforeBlock(b);
        }
        for (size_t c = 0; c < in.size(); ++c) {
            // The cast only fits the pointer type that the call takes. Checks render the same
            // input through several instances, so it has to stay unchanged.
            in[c] = const_cast<float*>(input[c].data()) + position;
        }
        for (size_t c = 0; c < out.size(); ++c) {
            out[c] = output[c].data() + position;
        }
        // Made after `beforeBlock` and the pointer setup, so that what those allocate stays out of
        // the count. A fresh watch for each block lets the counts simply be added up.
        const AllocationWatch watch;
        instance.render(in.data(), out.data(), blocks[b]);
        if (allocations != nullptr) {
            *allocations += watch.count();
        }
        position += size_t(blocks[b]);
    }
    return output;
}

// A new instance at `rate` with control `number` at plain `value` for each setting.
std::unique_ptr<HostInstance> newInstance(const LoadedPlugIn& plugIn, int32_t rate,
                                          const std::vector<std::pair<int32_t, double>>& settings)
{
    auto instance = std::make_unique<HostInstance>(plugIn, /*tokenTask=*/true);
    instance->setSampleRate(rate);
    // Applied in list order, after the sample rate; the idle call below follows them all, so
    // callers can render at once.
    for (const auto& [number, value] : settings) {
        instance->setControlValue(number, hostValueOf(number, value));
    }
    instance->idle();
    return instance;
}

// The first sample, on any output, whose size is at least half the largest.
int64_t firstPeak(const Channels& output)
{
    // Two passes: the largest magnitude over all outputs must be known before the threshold can be
    // set. With a largest of 0.8, the first sample at or beyond 0.4 in either direction counts.
    float largest = 0.0f;
    for (const auto& channel : output) {
        for (float sample : channel) {
            largest = std::max(largest, std::fabs(sample));
        }
    }
    // Stays -1 when the outputs are empty or all zero, which `checkLatency` reports as the impulse
    // coming out nowhere.
    int64_t first = -1;
    for (const auto& channel : output) {
        for (size_t t = 0; t < channel.size(); ++t) {
            if (largest > 0.0f && std::fabs(channel[t]) >= 0.5f * largest) {
                first = first < 0 ? int64_t(t) : std::min(first, int64_t(t));
                // Later samples of this channel cannot be earlier; the other channels still can.
                break;
            }
        }
    }
    return first;
}

std::string checkLoads(const std::string& bundle)
{
    for (int i = 0; i < kLoads; ++i) {
        // Both objects end with each turn, the instance before the plug-in, so every load is
        // followed by an unload before the next.
        const LoadedPlugIn plugIn(bundle);
        HostInstance instance(plugIn, true);
        instance.setSampleRate(48000);
    }
    return std::to_string(kLoads) + " loads and unloads, each with an instance";
}

std::string checkInstances(const LoadedPlugIn& plugIn)
{
    std::vector<std::unique_ptr<HostInstance>> instances;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kInstances; ++i) {
            instances.push_back(newInstance(plugIn, kRates[i % 6], {}));
        }
        // Removed out of order: every second one, then the rest from the back.
        for (size_t i = 0; i < instances.size(); i += 2) {
            // Resetting leaves empty slots, so the indices of the others hold. With six instances
            // the order of removal is 0, 2, 4, then 5, 3, 1. The vector ends empty, and the second
            // round inserts into a plug-in that has already seen removals.
            instances[i].reset();
        }
        while (!instances.empty()) {
            instances.pop_back();
        }
    }
    return std::to_string(2 * kInstances) + " instances inserted and removed out of order";
}

std::string checkLatency(const LoadedPlugIn& plugIn)
{
    const PlugInTypeInfo& type = plugIn.type();
    constexpr size_t kAt = 5000; // past the first frame's fade-in
    int32_t reported = -1;
    for (int32_t rate : kRates) {
        // Types at 1: the omni capsules alone, so the impulse on them passes whole.
        auto instance = newInstance(
            plugIn, rate, {{kLowType + 1, 1.0}, {kMidType + 1, 1.0}, {kHighType + 1, 1.0}});
        reported = instance->latency();
        // Long enough for the impulse to arrive with 4096 samples to spare: a reported latency of
        // 256 gives 9352 samples, with the peak due at 5256.
        Channels input(size_t(type.numInputs), std::vector<float>(kAt + size_t(reported) + 4096));
        for (int32_t c = 0; c < type.numInputs / 2; ++c) {
            input[size_t(c)][kAt] = 1.0f;
        }
        const int64_t peak =
            firstPeak(render(*instance, type, input, blockSizes(512, input[0].size())));
        // The match must be exact to the sample; a peak of -1 never matches.
        if (peak != int64_t(kAt) + reported) {
            throw HostError(
                "at " + std::to_string(rate) + " Hz the plug-in reports " +
                std::to_string(reported) + " samples, but an impulse comes out " +
                (peak < 0 ? "nowhere" : std::to_string(peak - int64_t(kAt)) + " samples late"));
        }
    }
    return "an impulse comes out the reported " + std::to_string(reported) +
           " samples late at 44.1 to 192 kHz";
}

std::string checkSilence(const LoadedPlugIn& plugIn)
{
    const PlugInTypeInfo& type = plugIn.type();
    for (int32_t rate : kRates) {
        auto instance = newInstance(plugIn, rate, {});
        const Channels input(size_t(type.numInputs), std::vector<float>(size_t(3 * kFrame)));
        const Channels output = render(*instance, type, input, blockSizes(512, input[0].size()));
        for (size_t c = 0; c < output.size(); ++c) {
            // Compares with zero exactly, without a threshold: the smallest residue fails and so
            // does NaN, while negative zero passes.
            const auto loud = std::find_if(output[c].begin(), output[c].end(),
                                           [](float sample) { return sample != 0.0f; });
            if (loud != output[c].end()) {
                throw HostError("at " + std::to_string(rate) + " Hz output " +
                                std::to_string(c + 1) + " is not silent at sample " +
                                std::to_string(loud - output[c].begin()));
            }
        }
    }
    return "three frames of silence give exact silence at 44.1 to 192 kHz";
}

std::string checkBlockSizes(const LoadedPlugIn& plugIn)
{
    const PlugInTypeInfo& type = plugIn.type();
    const Channels input = noise(size_t(type.numInputs), kNoiseLength, 1);
    for (int32_t rate : {44100, 192000}) {
        // A new instance for each render, since one that has already rendered may still hold
        // earlier signal and would not start like the reference.
        auto first = newInstance(plugIn, rate, {});
        const Channels reference = render(*first, type, input, blockSizes(4096, kNoiseLength));
        for (int32_t size : {1, 7, 64, 333, 512, 0}) {
            auto instance = newInstance(plugIn, rate, {});
            // Compares sample by sample for equality, with no tolerance. A NaN in the output also
            // fails, as it does not equal itself.
            if (render(*instance, type, input, blockSizes(size, kNoiseLength)) != reference) {
                throw HostError("at " + std::to_string(rate) + " Hz blocks of " +
                                (size == 0 ? std::string("1 to 4096") : std::to_string(size)) +
                                " give other samples than blocks of 4096");
            }
        }
    }
    return "blocks of 1, 7, 64, 333, 512, 1 to 4096 and 4096 give identical samples";
}

std::string checkState(const LoadedPlugIn& plugIn)
{
    const PlugInTypeInfo& type = plugIn.type();
    const Channels input = noise(size_t(type.numInputs), kNoiseLength, 2);
    // Every control away from its default, within its range.
    std::vector<std::pair<int32_t, double>> settings;
    // Made only to read the control list, from which the settings for `original` are built.
    const HostInstance describing(plugIn, true);
    for (const ControlDescription& control : describing.controls()) {
        if (describesControl(control.number)) {
            settings.emplace_back(control.number,
                                  control.minimum + 0.75 * (control.maximum - control.minimum));
        }
    }
    auto original = newInstance(plugIn, 48000, settings);
    // Saved before the render, so the record holds the settings alone and both instances render
    // from their start.
    const std::vector<uint8_t> saved = original->chunk(original->chunkList().at(0).chunkID);
    const Channels expected = render(*original, type, input, blockSizes(512, kNoiseLength));

    // Starts from the defaults, so matching samples can come only from what the record restored,
    // provided the settings change the sound.
    auto restored = newInstance(plugIn, 48000, {});
    restored->setChunk(saved);
    restored->idle();
    if (render(*restored, type, input, blockSizes(512, kNoiseLength)) != expected) {
        throw HostError("an instance restored from the saved state renders other samples");
    }
    return "a restored " + std::to_string(saved.size()) + "-byte state renders identical samples";
}

std::string checkAutomation(const LoadedPlugIn& plugIn)
{
    const PlugInTypeInfo& type = plugIn.type();
    const Channels input = noise(size_t(type.numInputs), kNoiseLength, 3);
    auto instance = newInstance(plugIn, 48000, {});
    const std::vector<ControlDescription>& controls = instance->controls();
    // Checked first, because a watch blind to the plug-in's allocations would count zero and the
    // check would pass without having measured anything.
    if (!AllocationWatch::seesLoadedLibraries()) {
        throw HostError("this host cannot see the plug-in's allocations");
    }
    const std::vector<int32_t> blocks = blockSizes(64, kNoiseLength);
    int64_t allocations = 0;
    render(
        *instance, type, input, blocks,
        [&](size_t b) {
            // A host change before every block, walking every control through its range.
            const ControlDescription& control = controls[b % controls.size()];
            if (describesControl(control.number)) {
                // Each pass over the controls uses the next of eight positions, from 0/7 to 7/7 of
                // the range, then starts over. With 20 controls, blocks 0 to 19 set minimums and
                // blocks 20 to 39 set a seventh of the range.
                const double share = double((b / controls.size()) % 8) / 7.0;
                instance->setControlValue(
                    control.number,
                    hostValueOf(control.number,
                                control.minimum + share * (control.maximum - control.minimum)));
            }
        },
        &allocations);
    if (allocations != 0) {
        throw HostError(std::to_string(allocations) + " allocations on the audio path in " +
                        std::to_string(blocks.size()) + " blocks");
    }
    return std::to_string(blocks.size()) +
           " blocks of 64, each after a control change: no allocation in the render calls";
}

std::string checkEditor(const LoadedPlugIn& plugIn)
{
    auto instance = newInstance(plugIn, 48000, {});
    const Rect view = instance->viewRect();
    const int width = view.right - view.left;
    const int height = view.bottom - view.top;
    if (width <= 0 || height <= 0) {
        throw HostError("the plug-in has no view (" + std::to_string(width) + " x " +
                        std::to_string(height) + ")");
    }
    // The second round opens a new window on the same instance, so the editor must survive being
    // closed.
    for (int round = 0; round < 2; ++round) {
        carbon::Window window(0, 0, int16_t(width), int16_t(height));
        instance->setViewPort(window.port());
        try {
            for (int i = 0; i < 4; ++i) {
                instance->idle();
            }
            instance->draw(view);
        } catch (const HostError&) {
            // The window is destroyed when this scope is left, so the instance has to let go of
            // its port first, on the failing path as well as on the normal one.
            instance->setViewPort(nullptr);
            throw;
        }
        instance->setViewPort(nullptr);
    }
    return "a " + std::to_string(width) + " x " + std::to_string(height) +
           " editor opens, idles, draws and closes, twice";
}

} // namespace

void runValidate(const std::string& bundle)
{
    struct Check
    {
        const char* name;
        std::function<std::string(const LoadedPlugIn&)> run;
    };
    const Check checks[] = {
        {"instances", checkInstances}, {"latency", checkLatency},
        {"silence", checkSilence},     {"block sizes", checkBlockSizes},
        {"saved state", checkState},   {"automation", checkAutomation},
        {"editor", checkEditor},
    };
    int failed = 0;
    // Turns a HostError into a counted FAIL line; any other exception passes through and ends the
    // run.
    const auto report = [&](const char* name, const std::function<std::string()>& run) {
        try {
            const std::string seen = run();
            std::printf("pass  %-12s %s\n", name, seen.c_str());
        } catch (const HostError& error) {
            ++failed;
            std::printf("FAIL  %-12s %s\n", name, error.what());
        }
        // Puts the line out before the next check starts, so it is still seen if that check brings
        // the process down.
        std::fflush(stdout);
    };
    // A host loads a bundle once at a time: the loads come first, the rest share one load.
    report("load", [&] { return checkLoads(bundle); });
    // Outside `report`: if the bundle does not load, the exception leaves here and neither the
    // other checks nor the summary follow.
    const LoadedPlugIn plugIn(bundle);
    for (const Check& check : checks) {
        report(check.name, [&] { return check.run(plugIn); });
    }
    // The load check is not in the table, hence the one added.
    const int count = int(std::size(checks)) + 1;
    std::printf("%s: %d checks, %d passed, %d failed\n", plugIn.group().plugInNames, count,
                count - failed, failed);
    // Thrown after the summary is printed, so the caller learns of the failure as well as the
    // reader.
    if (failed != 0) {
        throw HostError(std::to_string(failed) + " of " + std::to_string(count) +
                        " checks failed on '" + bundle + "'");
    }
}
