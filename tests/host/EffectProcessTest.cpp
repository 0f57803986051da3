// The effect process through the routine table, built for each edition: its host controls and
// their routing, the audio channels, peaks, clip state, latency, sample rate and both
// automation modes.
#include "AllocationCounter.h"
#include "EditionExpectations.h"
#include "EditionHost.h"
#include "Signals.h"

#include "edition/EditionConstants.h"
#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"
#include "core/ProcessorTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace tessavine::test {
namespace {

constexpr int32_t kLatency = 8192;
constexpr int32_t kLength = kLatency + 8192; // a full frame of output after the latency

using Channels = std::vector<std::vector<float>>;

// Takes the parameter number, counted from 0, which is one less than the host's control index.
int32_t hostValue(int32_t parameter, float plain)
{
    return ConvertFloatToDigiValue(parameter, plain);
}

// Every microphone hears `omni` on its omni capsule and `eight` on its figure-eight capsule.
Channels sameForEveryMicrophone(const std::vector<float>& omni, const std::vector<float>& eight)
{
    // The omni inputs come first and the figure-eights after them, so stereo gets omni, omni,
    // eight, eight and mono gets omni, eight. The resize keeps the first half and fills the rest.
    Channels inputs(size_t(EditionHost::kInputs / 2), omni);
    inputs.resize(size_t(EditionHost::kInputs), eight);
    return inputs;
}

// Negative zero counts as silence, a NaN does not, and an empty vector counts as all zero.
bool allZero(const std::vector<float>& samples)
{
    for (float s : samples) {
        if (s != 0.0f) {
            return false;
        }
    }
    return true;
}

TEST(Controls, OneLinearGainControlPerParameter)
{
    const int32_t mid = hostValue(kMidFrequency, 1000.0f);
    const int32_t high = hostValue(kHighFrequency, 10000.0f);
    struct Row
    {
        const char* name;
        double step;
        int32_t defaultValue;
    };
    // Written in control order for both editions; mono stops after twelve rows. On the 32-bit
    // scale INT32_MIN is the bottom and 0 the middle, and -536870912 lies 0.375 of the way up.
    const Row rows[] = {
        {"Low Type", 0.1, 0},
        {"Low Frequency", 1, -536870912},
        {"Mid Type", 0.1, 0},
        {"Mid Frequency", 1, mid},
        {"High Type", 0.1, 0},
        {"High Frequency", 1, high},
        {"Mic Omni Type", 1, INT32_MIN},
        {"Mic Eight Type", 1, INT32_MIN},
        {"Solo State", 1, INT32_MIN},
        {"Proximity Compensation", 1, INT32_MIN},
        {expected().gainNames[0], 0.1, 0},
        {expected().gainNames[1], 0.1, 0},
        {expected().gainNames[2], 0.1, 0},
        {expected().gainNames[3], 0.1, 0},
    };
    EditionHost host;
    int32_t count = 0;
    EXPECT_EQ(host.table().getControlCount(host.instance(), &count), 0);
    ASSERT_EQ(count, expected().controls);
    for (int32_t index = 1; index <= count; ++index) {
        // The index counts from 1 but the rows and control IDs from 0, so control 4 is checked
        // against rows[3] and ID 3.
        const Row& row = rows[index - 1];
        PlugInControlInfo info{};
        EXPECT_EQ(host.table().getControlInfo(host.instance(), index, &info), 0);
        EXPECT_EQ(info.controlID, uint32_t(index - 1)) << row.name;
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(info.minimum, -2147483648.0) << row.name;
        EXPECT_EQ(info.maximum, 2147483647.0) << row.name;
        EXPECT_EQ(info.step, row.step) << row.name;
        EXPECT_EQ(info.defaultValue, row.defaultValue) << row.name;
        EXPECT_EQ(host.value(index), row.defaultValue) << row.name;
        EXPECT_TRUE(info.isContinuous && info.isAutomatable) << row.name;
    }
    PlugInControlInfo info{};
    // An index one past the last must be refused with a non-zero status.
    EXPECT_NE(host.table().getControlInfo(host.instance(), count + 1, &info), 0);
}

TEST(Routing, EachHostControlReachesOnlyItsOwnSettingsWord)
{
    // Solo (control 9) is left out: the processors never report it (see the audio test).
    struct Case
    {
        int32_t control;
        float plain;
        int32_t word; // where the processors show the value
    };
    // The values differ from the defaults, so a control that reaches nothing shows up as well as
    // one that reaches the wrong word. Each control lands one word below its index, as control 4
    // does in word 3.
    const Case cases[] = {
        {1, 0.8f, 0},     {2, 80.0f, 1},  {3, 0.2f, 2},    {4, 2000.0f, 3}, {5, 0.9f, 4},
        {6, 15000.0f, 5}, {7, 2.0f, 6},   {8, 1.0f, 7},    {10, 1.0f, 9},   {11, -3.0f, 10},
        {12, 4.5f, 11},   {13, 2.0f, 12}, {14, -1.5f, 13},
    };
    // Read in a scope of its own, because hosts share one global group: this one must be gone
    // before the loop makes the next.
    std::vector<float> defaults;
    {
        EditionHost host;
        defaults = host.settingsWords();
    }
    for (const Case& c : cases) {
        if (c.control > expected().controls) {
            continue; // the stereo edition's second microphone
        }
        // A fresh instance for each case, so that a value left by an earlier case cannot hide a
        // wrong route.
        EditionHost host;
        const int32_t parameter = c.control - 1;
        const int32_t v = hostValue(parameter, c.plain);
        host.setValue(c.control, v);
        const std::vector<float> words = host.settingsWords();
        for (int32_t word = 0; word < Edition::kSettingsWordCount; ++word) {
            // The target is the value converted back from the control's integer, not c.plain,
            // because the integer scale rounds. In this loop the local name hides the function
            // expected().
            const float expected =
                word == c.word ? ConvertDigiToFloatValue(parameter, v) : defaults[size_t(word)];
            // The tolerance grows with the value: about 0.04 at 2000 Hz, but 0.000024 at 0.2.
            EXPECT_NEAR(words[size_t(word)], expected, 2e-5 * (1.0 + std::fabs(expected)))
                << "control " << c.control << ", word " << word;
        }
    }
}

TEST(Routing, PatternAndSoloControlsReachEveryProcessorAndBothOutputsAgree)
{
    // Every microphone gets the same capsule signals; figure-eight silent. Both outputs carry
    // the same samples: the stereo edition's two processors agree, the mono edition repeats
    // its one result.
    const Channels inputs =
        sameForEveryMicrophone(whiteNoise(kLength, 11, 0.5f), std::vector<float>(kLength, 0.0f));
    struct Case
    {
        const char* what;
        std::vector<std::pair<int32_t, float>> controls; // host index, plain value
        bool silent;                                     // the figure-eight alone is heard
    };
    // The figure-eight inputs are silent and the omnis carry noise, so silence at the output means
    // that no omni signal gets through.
    const Case cases[] = {
        {"defaults: half omni", {}, false},
        {"solo 3: the figure-eight capsule alone", {{9, 3.0f}}, true},
        {"all Types 0: figure-eight pattern", {{1, 0.0f}, {3, 0.0f}, {5, 0.0f}}, true},
    };
    for (const Case& c : cases) {
        EditionHost host;
        for (const auto& [control, plain] : c.controls) {
            host.setValue(control, hostValue(control - 1, plain));
        }
        const Channels out = host.render(inputs);
        // Judges only the last 4096 of the 16384 samples, so that the 8192 samples of latency and
        // the 4096 after them cannot decide whether the output is silent.
        const std::vector<float> late(out[0].begin() + kLatency + 4096, out[0].end());
        EXPECT_EQ(out[0], out[1]) << c.what;
        EXPECT_EQ(allZero(late), c.silent) << c.what;
    }
}

TEST(Levels, PeaksComeInProcessorOrderAndAreReadAndReset)
{
    EditionHost host;
    // Constant capsules at 0 dB gain on host inputs 0 to 3 (stereo: left omni, right omni,
    // left figure-eight, right figure-eight; mono: omni, figure-eight).
    Channels inputs;
    // Four different levels make a swapped channel visible, and the negative one shows that a peak
    // is a magnitude: -0.4 must read as 0.4. The mono edition keeps the first two.
    for (float level : {0.1f, 0.2f, 0.3f, -0.4f}) {
        inputs.emplace_back(100, level);
    }
    inputs.resize(EditionHost::kInputs);
    host.render(inputs);

    // Stereo: 16 bytes, mono: 8; nothing beyond.
    const bool stereo = expected().inputs == 4;
    // Stereo peaks go microphone by microphone, omni then figure-eight, so host inputs 0, 2, 1 and
    // 3 give 0.1, 0.3, 0.2 and 0.4.
    const std::vector<float> peaks = stereo ? std::vector<float>{0.1f, 0.3f, 0.2f, 0.4f, 9, 9}
                                            : std::vector<float>{0.1f, 0.2f, 9, 9, 9, 9};
    const std::vector<float> reset =
        stereo ? std::vector<float>{0, 0, 0, 0, 9, 9} : std::vector<float>{0, 0, 9, 9, 9, 9};
    // None of these inputs can peak at 9, so a 9 that survives marks a float the call did not
    // write.
    float block[6] = {9, 9, 9, 9, 9, 9};
    host.process().GetValueFromProcessor(int32_t(kPeakValuesId), block);
    EXPECT_EQ(std::vector<float>(block, block + 6), peaks);
    // Nothing was rendered since the first read, so zeros here mean that reading also reset the
    // peaks.
    host.process().GetValueFromProcessor(int32_t(kPeakValuesId), block);
    EXPECT_EQ(std::vector<float>(block, block + 6), reset);

    // Makes new peaks, so there is something to deliver; an unknown ID must still leave the
    // caller's buffer alone.
    host.render(inputs);
    float untouched[4] = {5, 6, 7, 8};
    host.process().GetValueFromProcessor(int32_t(kPeakValuesId) + 1, untouched);
    EXPECT_EQ(std::vector<float>(untouched, untouched + 4), (std::vector<float>{5, 6, 7, 8}));
}

TEST(Levels, AClipIsReportedTwiceThenTheHoldFallsBelowFullScale)
{
    EditionHost host;
    host.setValue(9, hostValue(kSoloState, 1.0f)); // the omni capsule alone, unweighted
    Channels inputs(EditionHost::kInputs, std::vector<float>(kLength, 0.0f));
    inputs[0].assign(kLength, 1.5f); // the first microphone's omni capsule
    host.render(inputs);

    std::vector<int32_t> clips;
    // Each poll reports whether the held peak is above full scale, then lowers the hold to 0.7 of
    // itself. A single loud render therefore stays visible for two polls.
    for (int poll = 0; poll < 3; ++poll) {
        int32_t clipped = -1;
        EXPECT_EQ(host.table().getClip(host.instance(), &clipped), 0);
        clips.push_back(clipped);
    }
    EXPECT_EQ(clips, (std::vector<int32_t>{1, 1, 0})); // holds about 1.5, 1.05, 0.735

    int32_t values[2] = {};
    // Starts as true, so the false checked below must have been written.
    bool clipped[2] = {true, true};
    host.process().GetMetersFromDSPorRTAS(values, clipped);
    EXPECT_FALSE(clipped[0]);
    // This is the fourth read of the hold, after three decays: 1.5 * 0.343 = 0.5145, scaled by
    // 2^31 to about 1.105e9. The tolerance of 1000 leaves room for float rounding.
    EXPECT_NEAR(values[0], 1.5 * 0.7 * 0.7 * 0.7 * 2147483648.0, 1e3);
    // The stereo edition's right microphone heard silence; the mono edition's output 1 is its
    // output 0 again.
    EXPECT_EQ(values[1], expected().inputs == 4 ? 0 : values[0]);
}

TEST(Process, LatencyIs8192AtAnyRate)
{
    EditionHost host;
    // The latency is a fixed number of samples, so in time it runs from 1.024 s at 8000 Hz down to
    // about 43 ms at 192000 Hz.
    for (int32_t rate : {8000, 44100, 48000, 96000, 192000}) {
        EXPECT_EQ(host.table().setSampleRate(host.instance(), rate), 0);
        int32_t latency = 0;
        EXPECT_EQ(host.table().getLatency(host.instance(), &latency), 0);
        EXPECT_EQ(latency, kLatency) << rate << " Hz";
    }
}

TEST(Process, ARateChangeKeepsTheProcessorsAtTheHostsValues)
{
    EditionHost host;
    // This is control 14 in stereo and 12 in mono, so its word, one lower, is 13 or 11.
    const int32_t lastControl = expected().controls; // the last microphone's figure-eight gain
    host.setValue(4, hostValue(kMidFrequency, 2000.0f));
    host.setValue(11, hostValue(kMicLOmniGain, 3.0f));
    host.setValue(lastControl, hostValue(lastControl - 1, -4.0f));
    // The host was made at 48000 Hz, so this is a real change. The words are read straight after
    // it, with no render and no control set again, so the rate change itself must leave the
    // processors at these values.
    EXPECT_EQ(host.table().setSampleRate(host.instance(), 44100), 0);
    EXPECT_NEAR(host.settingsWord(3), 2000.0f, 1e-2);
    EXPECT_NEAR(host.settingsWord(10), 3.0f, 1e-5);
    EXPECT_NEAR(host.settingsWord(lastControl - 1), -4.0f, 1e-5);
    EXPECT_NEAR(host.settingsWord(0), 0.5f, 1e-6); // untouched controls keep their defaults
}

TEST(Process, RenderingNeverAllocates)
{
    EditionHost host;
    Channels inputs;
    for (uint32_t c = 0; c < EditionHost::kInputs; ++c) {
        inputs.push_back(whiteNoise(3 * kLength, 40 + c));
    }
    // All buffers are made before the counter starts, and the table is called directly, because
    // EditionHost::render allocates its outputs.
    std::vector<std::vector<float>> outputs(2, std::vector<float>(inputs[0].size()));
    std::vector<float*> in;
    for (auto& channel : inputs) {
        in.push_back(channel.data());
    }
    int64_t allocations = 0;
    {
        AllocationCounter counter;
        int32_t start = 0;
        // The sizes run from a single sample to more than the 8192 of latency, some of them odd.
        // They add up to 32838, within the 49152 samples prepared.
        for (int32_t block : {1, 37, 512, 4096, 8192, 7000, 13000}) {
            float* ins[EditionHost::kInputs];
            for (size_t c = 0; c < in.size(); ++c) {
                ins[c] = in[c] + start;
            }
            float* outs[2] = {outputs[0].data() + start, outputs[1].data() + start};
            host.table().render(host.instance(), ins, EditionHost::kInputs, outs, 2, block);
            start += block;
        }
        // Read inside the scope but checked outside it, so that the test library's own allocations
        // are not counted.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
}

TEST(Process, NoSamplesMeansNoWork)
{
    EditionHost host;
    for (int32_t frames : {0, -1, INT32_MIN}) {
        // Null channels make any access fail at once. The extreme negative count must be turned
        // away like zero, before any arithmetic on it.
        host.process().RenderAudio(nullptr, nullptr, frames); // never looks at the channels
    }
    float block[4] = {1, 1, 1, 1};
    host.process().GetValueFromProcessor(int32_t(kPeakValuesId), block);
    // The block size is in bytes: 16 give four floats in stereo, 8 give two in mono. The ones set
    // above must be overwritten with zeros over just that length.
    const size_t peaks = size_t(Edition::kLevelBlockSize) / sizeof(float);
    EXPECT_EQ(std::vector<float>(block, block + peaks), std::vector<float>(peaks, 0.0f));
    int32_t clipped = -1;
    EXPECT_EQ(host.table().getClip(host.instance(), &clipped), 0);
    EXPECT_EQ(clipped, 0);
}

TEST(Automation, EditsReachHostControlsAndProcessorsInEveryMode)
{
    using Automation = EditionHost::Automation;
    const int32_t v = hostValue(kMidFrequency, 2500.0f);
    const std::string request = "request 4 " + std::to_string(v);
    struct Case
    {
        const char* what;
        Automation automation;
        std::vector<std::string> calls;
        bool appliedAtOnce;
    };
    // The calls expected without automation are an empty list: the edit is stored without asking
    // the host.
    const Case cases[] = {
        {"no automation: stored at once", Automation::none, {}, true},
        {"answered inside the request",
         Automation::answerAtOnce,
         {"touch 4", request, "release 4"},
         true},
        {"answered later", Automation::answerLater, {"touch 4", request, "release 4"}, false},
    };
    for (const Case& c : cases) {
        EditionHost host(c.automation);
        // Both are noted before the edit, so the pending case can show that nothing has moved yet.
        const int32_t before = host.value(4);
        const float wordBefore = host.settingsWord(3);
        // The editor's road: ITemplateProcess::SetControlValue.
        EXPECT_EQ(host.process().SetControlValue(4, v), 0) << c.what;
        EXPECT_EQ(host.calls, c.calls) << c.what;
        EXPECT_EQ(host.value(4), c.appliedAtOnce ? v : before) << c.what;
        if (!c.appliedAtOnce) {
            // While the request waits, neither the control nor the processor may change; the edit
            // takes effect only when the host sets the control in answerPending().
            EXPECT_EQ(host.settingsWord(3), wordBefore) << c.what;
            host.answerPending();
            EXPECT_EQ(host.value(4), v) << c.what;
        }
        // In all three modes the edit ends up in the processor, where control 4 is word 3.
        EXPECT_NEAR(host.settingsWord(3), 2500.0f, 1e-2) << c.what;
    }
}

TEST(Automation, GesturesAndIdleGoToTheHostOnlyWithItsAutomation)
{
    for (bool automated : {false, true}) {
        EditionHost host(automated ? EditionHost::Automation::answerAtOnce
                                   : EditionHost::Automation::none);
        EXPECT_EQ(host.process().ProcessTouchControl(2), 0);
        EXPECT_EQ(host.process().ProcessReleaseControl(2), 0);
        host.process().ProcessDoIdle();
        // Without automation, touch and release still return 0 but reach no callback, while the
        // idle yields to the host either way.
        const std::vector<std::string> expected =
            automated ? std::vector<std::string>{"touch 2", "release 2", "yield"}
                      : std::vector<std::string>{"yield"};
        EXPECT_EQ(host.calls, expected) << (automated ? "automated" : "not automated");
        int32_t value = 1;
        EXPECT_EQ(host.process().GetControlDefaultValue(2, &value), 0);
        EXPECT_EQ(value, -536870912); // 50 Hz
        EXPECT_EQ(host.process().ProcessGetModuleHandle(), nullptr);
    }
}

} // namespace
} // namespace tessavine::test
