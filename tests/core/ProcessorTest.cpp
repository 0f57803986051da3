/*
 * Checks the two-capsule processor from outside: parameters go in through UpdateParameter, noise
 * or constants through Process, and the tests compare the output, the peaks and the values read
 * back. Most expectations are either a known signal moved by the latency or the output of a second
 * processor that took a simpler route, compared bit for bit. The last test compares with a literal
 * sample-by-sample model instead. Processors keep filter, ring and peak state between calls, so a
 * test builds a new one wherever earlier samples must not count.
 */
#include "FftPaths.h"
#include "LiteralProcessor.h"
#include "ProcessorRig.h"
#include "Signals.h"
#include "StdoutCapture.h"

#include "core/ParameterTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using PlugIn::AudioBuffer;
using PlugIn::PlugIn_Processor;
using namespace tessavine::test;

namespace {

// Two hops. Sample t of the input comes out at t + 8192, which is why the checks below index the
// output with this offset.
constexpr int32_t kLatency = 8192;
constexpr int32_t kHop = 4096;
constexpr int32_t kLength = 6 * kHop; // four frames of output after the latency
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Compares bytes, so it is stricter than == on floats: 0.0f and -0.0f differ here, while equal NaN
// patterns match. The size check comes first and keeps memcmp within both buffers.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The largest |out[latency + t] - expected[t]| over t from `from` on.
double delayedError(const std::vector<float>& out, const std::vector<float>& expected, int32_t from)
{
    double worst = 0.0;
    // The last 8192 inputs have no output yet, so the loop stops where t + kLatency reaches the
    // end. With kLength samples and `from` at kHop it compares 24576 - 8192 - 4096 = 12288 of
    // them.
    for (size_t t = static_cast<size_t>(from); t + kLatency < out.size(); ++t) {
        worst = std::max(worst, std::fabs(double{out[t + kLatency]} - expected[t]));
    }
    return worst;
}

PeakValues readPeaks(PlugIn_Processor& processor)
{
    // Starts at -1, which no magnitude can be, so a getValue that wrote nothing would not pass for
    // a silent peak of 0. Reading also resets the processor's peaks, so each call covers only the
    // samples since the last one.
    PeakValues peaks{-1.0f, -1.0f};
    processor.getValue(kPeakValuesId, &peaks);
    return peaks;
}

// The models belong to the fixture and the processors are locals of the test bodies, so the box is
// filled before a processor exists and emptied after the last one is gone. The capsules get
// different noise, so a swapped channel shows up in the comparisons.
class Processor : public ::testing::Test
{
protected:
    FigureEightModels models;
    const std::vector<float> omni = whiteNoise(kLength, 11);
    const std::vector<float> eight = whiteNoise(kLength, 12);
};

TEST_F(Processor, OutputIsSilentForTheLatencyThenCarriesTheSignal)
{
    auto processor = makeProcessor({});
    EXPECT_EQ(processor->GetLatencySamples(), 8192.0);
    const std::vector<float> out = render(*processor, omni, eight);
    for (int32_t t = 0; t < kLatency; ++t) {
        ASSERT_EQ(out[t], 0.0f) << "sample " << t;
    }
    // Looks 100 samples in because the fade-in window is 0 at its first sample; at t = 100 it has
    // reached about 0.0015, enough to make the output differ from zero.
    EXPECT_NE(out[kLatency + 100], 0.0f);
}

TEST_F(Processor, OmniSoloFadesInThroughTheRisingHalfOfTheWindow)
{
    auto processor = makeProcessor({{kSoloState, 1.0f}});
    const std::vector<float> out = render(*processor, omni, eight);
    // In the first hop only one frame contributes, so the window itself is visible in the output.
    // From kHop on, two overlapping frames have to add back up to the plain input, which the check
    // after the loop covers.
    for (int32_t t = 0; t < kHop; ++t) {
        ASSERT_NEAR(out[kLatency + t], omni[t] * windowAt(t), 1e-6) << "sample " << t;
    }
    EXPECT_LT(delayedError(out, omni, kHop), 1e-6);
}

// After the fade-in, settings that pass one capsule (or their average) give it back, late by
// exactly the latency.
TEST_F(Processor, SettingsThatPassOneCapsuleDelayItByTheLatency)
{
    std::vector<float> average(omni.size());
    for (size_t t = 0; t < omni.size(); ++t) {
        average[t] = 0.5f * omni[t] + 0.5f * eight[t];
    }
    struct Case
    {
        // `expected` is a reference to a fixture signal or to the local average; both outlive the
        // table, so nothing is copied.
        const char* name;
        std::vector<Setting> settings;
        const std::vector<float>& expected;
    };
    // A Type of 1 takes a band from the omni capsule and 0 from the figure-eight. For solo 2, an
    // omni sample of 0.6 and a figure-eight sample of 0.2 must give 0.4.
    const Case cases[] = {
        {"all Types 1: omni", {{kLowType, 1.0f}, {kMidType, 1.0f}, {kHighType, 1.0f}}, omni},
        {"all Types 0: figure-eight",
         {{kLowType, 0.0f}, {kMidType, 0.0f}, {kHighType, 0.0f}},
         eight},
        {"solo 2: the average", {{kSoloState, 2.0f}}, average},
        {"solo 3: figure-eight", {{kSoloState, 3.0f}}, eight},
    };
    for (const Case& c : cases) {
        auto processor = makeProcessor(c.settings);
        EXPECT_LT(delayedError(render(*processor, omni, eight), c.expected, kHop), 1e-5) << c.name;
    }
}

TEST_F(Processor, WeightedSolosAddUpToTheMix)
{
    // Mixed Types make both capsules contribute; with all of them at 1 or 0 one of the two parts
    // would be silent and the sum would prove little.
    const std::vector<Setting> curve = {{kLowType, 1.0f}, {kMidType, 0.3f}, {kHighType, 0.0f}};
    // Builds a new processor for each code, so that the renders differ in the code alone and not
    // in what the rings still hold.
    auto renderCode = [&](float code) {
        auto processor = makeProcessor(curve);
        processor->UpdateParameter(kSoloState, code);
        return render(*processor, omni, eight);
    };
    const std::vector<float> mix = renderCode(0.0f);
    EXPECT_TRUE(sameBits(renderCode(5.0f), mix)) << "code 5 is the normal mix";
    const std::vector<float> omniPart = renderCode(4.0f);
    const std::vector<float> eightPart = renderCode(6.0f);
    double worst = 0.0;
    for (size_t t = 0; t < mix.size(); ++t) {
        // Adds in double, so the sum brings in no float rounding of its own and the limit of 1e-6
        // measures the processor.
        worst = std::max(worst, std::fabs(double{omniPart[t]} + eightPart[t] - mix[t]));
    }
    EXPECT_LT(worst, 1e-6);
    // If code 4 gave the whole mix and code 6 silence, the sum above would still be right; this
    // rules that out.
    EXPECT_FALSE(sameBits(omniPart, mix));
}

TEST_F(Processor, SoloValuesTruncateToACodeAndOthersChangeNothing)
{
    std::vector<std::vector<float>> byCode;
    // The position in byCode is the code itself, which lets the cases below pick their reference
    // by number.
    for (int code = 0; code <= 6; ++code) {
        auto processor = makeProcessor({{kSoloState, static_cast<float>(code)}});
        byCode.push_back(render(*processor, omni, eight));
    }
    struct Case
    {
        float value;
        int expectedCode; // starting from code 1
    };
    // Truncation goes toward zero, so 2.9 becomes 2 and -0.5 becomes 0, a valid code. Values that
    // truncate outside 0 to 6, such as 7 and -1, and those that fit no integer leave the starting
    // code 1 in force.
    const Case cases[] = {{2.9f, 2},   {6.99f, 6},  {-0.5f, 0},    {0.0f, 0},
                          {7.0f, 1},   {-1.0f, 1},  {kNaN, 1},     {1e10f, 1},
                          {-1e10f, 1}, {100.0f, 1}, {-INFINITY, 1}};
    for (const Case& c : cases) {
        // Starts from code 1 rather than the default so that a refused value, which keeps 1, can
        // be told from one accepted as 0.
        auto processor = makeProcessor({{kSoloState, 1.0f}, {kSoloState, c.value}});
        EXPECT_EQ(processor->GetFloatValue(kSoloState), 0.0f) << "the solo code is never reported";
        EXPECT_TRUE(sameBits(render(*processor, omni, eight), byCode[c.expectedCode]))
            << "value " << c.value;
    }
}

TEST_F(Processor, ShelvesRaiseTheLowEndAndPassTheNyquistAlternation)
{
    struct Case
    {
        const char* name;
        double (PlugIn_Processor::*shelf)(double);
        double settled; // for a constant input of 1
    };
    const Case cases[] = {{"cardioid", &PlugIn_Processor::loShelfCardiod, 1.4},
                          {"figure-eight", &PlugIn_Processor::loShelfFigureEight, 2.512}};
    for (const Case& c : cases) {
        // The shelves remember earlier samples, so each input gets a processor whose filters start
        // fresh. A constant is the lowest frequency there is and the alternation below the
        // highest, which together pin both ends of the curve.
        auto processor = makeProcessor({});
        double y = 0.0;
        for (int t = 0; t < 48000; ++t) {
            y = (processor.get()->*c.shelf)(1.0);
        }
        EXPECT_NEAR(y, c.settled, 1e-9) << c.name;

        auto alternating = makeProcessor({});
        for (int t = 0; t < 48000; ++t) {
            y = (alternating.get()->*c.shelf)(t % 2 == 0 ? 1.0 : -1.0);
        }
        // The last t is 47999, an odd number, so the last input was -1. Getting -1 back means that
        // the shelf leaves the top end's level and sign alone.
        EXPECT_NEAR(y, -1.0, 1e-9) << c.name;
    }
}

// The shelf follows the figure-eight model's name, acts only while proximity is on, and
// comes before the peaks and the rings.
TEST_F(Processor, ProximityShelfFollowsTheModelAndOnlyWhileOn)
{
    // Holds 0.5 in spite of its name, so a peak is half the shelf's gain: 0.5 * 2.512 = 1.256 for
    // KRT 8 and 0.5 * 1.4 = 0.7 for KRT 4C.
    const std::vector<float> ones(kLength, 0.5f);
    struct Case
    {
        const char* name;
        std::vector<Setting> settings;
        float peakEight; // for a constant figure-eight input of 0.5, settled
    };
    // The KRT 8 case sets no model and so relies on index 0 being the default. Index 7 is past the
    // three models and falls back to the last, Plain 8, hence no boost. The final case switches
    // the shelf on first, so that 0.5 has something to turn off.
    const Case cases[] = {
        {"off", {}, 0.5f},
        {"on, model 0 (KRT 8)", {{kProximityCompensation, 1.0f}}, 0.5f * 2.512f},
        {"on, KRT 4C",
         {{kMicEightType, FigureEightModels::kKrt4C}, {kProximityCompensation, 1.0f}},
         0.5f * 1.4f},
        {"on, a model without a shelf",
         {{kMicEightType, FigureEightModels::kPlain}, {kProximityCompensation, 1.0f}},
         0.5f},
        {"an index past the list clamps to its last model",
         {{kMicEightType, 7.0f}, {kProximityCompensation, 1.0f}},
         0.5f},
        {"0.5 turns it off",
         {{kProximityCompensation, 1.0f}, {kProximityCompensation, 0.5f}},
         0.5f},
    };
    for (const Case& c : cases) {
        auto processor = makeProcessor(c.settings);
        render(*processor, ones, ones); // settles the shelf
        // Throws away the peaks of the settling phase. The second render goes on with the filter
        // already settled, so its peaks show the steady gain only.
        readPeaks(*processor);
        render(*processor, ones, ones);
        const PeakValues peaks = readPeaks(*processor);
        // The omni peak is compared exactly because the shelf acts on the figure-eight input
        // alone, whatever the setting.
        EXPECT_EQ(peaks.omni, 0.5f) << c.name;
        EXPECT_NEAR(peaks.eight, c.peakEight, 1e-6) << c.name;
    }
}

TEST_F(Processor, ModelIndicesTruncateAndValuesThatFitNoIntegerChangeNothing)
{
    struct Case
    {
        uint32_t index;
        float value;
        float expected; // read back, starting from 1
    };
    // An index is stored as truncated, not clamped: -1.5 reads back as -1 though no such model
    // exists. 3e9 and -3e9 lie outside the 32-bit signed range, which ends at 2147483647 and
    // -2147483648, so they are dropped like NaN and the 1 set before stays.
    const Case cases[] = {
        {kMicOmniType, 2.7f, 2.0f},  {kMicOmniType, -1.5f, -1.0f},    {kMicOmniType, kNaN, 1.0f},
        {kMicOmniType, 3e9f, 1.0f},  {kMicOmniType, -3e9f, 1.0f},     {kMicEightType, 0.9f, 0.0f},
        {kMicEightType, kNaN, 1.0f}, {kMicEightType, INFINITY, 1.0f},
    };
    for (const Case& c : cases) {
        auto processor = makeProcessor({{c.index, 1.0f}, {c.index, c.value}});
        EXPECT_EQ(processor->GetFloatValue(c.index), c.expected)
            << "parameter " << c.index << " value " << c.value;
    }
}

TEST_F(Processor, ValuesReadBackInTheirOwnUnitsAndARateChangeRestoresDefaults)
{
    const Setting changed[] = {{kLowType, 0.2f},       {kLowFrequency, 37.0f},
                               {kMidType, 0.9f},       {kMidFrequency, 2345.0f},
                               {kHighType, 0.1f},      {kHighFrequency, 15000.0f},
                               {kMicOmniType, 2.0f},   {kMicEightType, 1.0f},
                               {kSoloState, 3.0f},     {kProximityCompensation, 1.0f},
                               {kMicLOmniGain, -6.0f}, {kMicLEightGain, 4.5f}};
    for (double rate : {44100.0, 48000.0, 96000.0}) {
        auto processor = makeProcessor({}, rate);
        // Sets all parameters before reading any back, so an update that disturbed another
        // parameter would be noticed.
        for (const auto& [index, value] : changed) {
            processor->UpdateParameter(index, value);
        }
        for (const auto& [index, value] : changed) {
            // The solo code reads as 0 even after it was set. Its tolerance is then 0 too, so that
            // comparison is exact, while 2345 Hz may be off by about 0.023.
            const float expected = index == kSoloState ? 0.0f : value;
            EXPECT_NEAR(processor->GetFloatValue(index), expected, 1e-5 * std::fabs(expected))
                << "parameter " << index << " at " << rate;
        }
        // Passing the rate already in use must still restore the defaults; the reset does not
        // depend on the value being new.
        processor->setSampleRate(rate);
        // Indices 0 to 11 are the defined parameters; 12 is the first undefined one, as the next
        // test uses it.
        for (uint32_t index = 0; index < 12; ++index) {
            EXPECT_NEAR(processor->GetFloatValue(index), getParameterDefaultValue(index), 1e-4)
                << "default of " << index << " at " << rate;
        }
    }
}

TEST_F(Processor, UndefinedParametersPrintTheirIndexAndChangeNothing)
{
    auto processor = makeProcessor({{kLowType, 0.25f}});
    struct Case
    {
        uint32_t index;
        const char* updateText;
        const char* getText;
    };
    // The index is printed as a signed number, which is why 0xFFFFFFFF appears as -1 in the text.
    const Case cases[] = {
        {12, "trying to update parameter 12, which is not defined",
         "trying to get parameter 12, which is not defined"},
        {0xFFFFFFFFu, "trying to update parameter -1, which is not defined",
         "trying to get parameter -1, which is not defined"},
    };
    for (const Case& c : cases) {
        // Each call gets its own capture, and take() runs before the next capture begins, so the
        // two messages cannot mix.
        StdoutCapture update;
        processor->UpdateParameter(c.index, 1.0f);
        EXPECT_EQ(update.take(), c.updateText);
        StdoutCapture get;
        EXPECT_EQ(processor->GetFloatValue(c.index), 0.0f);
        EXPECT_EQ(get.take(), c.getText);
    }
    // Defined parameters must print nothing. The 0.25 set at the start also shows that the
    // undefined updates, which carried 1.0, did not land on another parameter.
    StdoutCapture quiet;
    processor->UpdateParameter(kSoloState, 2.0f);
    EXPECT_EQ(processor->GetFloatValue(kLowType), 0.25f);
    EXPECT_EQ(quiet.take(), "");
}

TEST_F(Processor, PeaksFollowTheGainsAndReadingResetsThem)
{
    auto processor = makeProcessor({{kMicLOmniGain, -6.0f}, {kMicLEightGain, 6.0f}});
    std::vector<float> o(300, 0.1f);
    std::vector<float> e(300, -0.2f);
    // The omni extreme is negative and the figure-eight one positive against a negative
    // background, so only a peak taken on magnitudes gives both 0.8 and 0.3.
    o[100] = -0.8f;
    e[200] = 0.3f;
    // In blocks of 64, sample 100 falls in the second call and sample 200 in the fourth of five.
    // The peaks must therefore be held across calls and not restart with each one.
    render(*processor, o, e, 64);
    // Rounds the gain to float before it is multiplied, because the peaks are compared exactly.
    // The results are about 0.8 * 0.501 = 0.401 and 0.3 * 1.995 = 0.599.
    const auto gain = [](double dB) { return static_cast<float>(std::pow(10.0, dB / 20.0)); };
    const PeakValues first = readPeaks(*processor);
    EXPECT_EQ(first.omni, 0.8f * gain(-6.0));
    EXPECT_EQ(first.eight, 0.3f * gain(6.0));
    const PeakValues second = readPeaks(*processor);
    EXPECT_EQ(second.omni, 0.0f);
    EXPECT_EQ(second.eight, 0.0f);

    // An id other than kPeakValuesId must leave the caller's struct as it was, so it starts with
    // values no earlier step produced.
    PeakValues untouched{7.0f, 8.0f};
    processor->getValue(kPeakValuesId + 1, &untouched);
    EXPECT_EQ(untouched.omni, 7.0f);
    EXPECT_EQ(untouched.eight, 8.0f);
}

// Calls that must not run leave the output and the processor's state as they were: a later
// render matches that of a processor that never saw them.
TEST_F(Processor, RefusedCallsTouchNeitherOutputNorState)
{
    const std::vector<float> expected = render(*makeProcessor({}), omni, eight);
    struct Case
    {
        const char* name;
        int32_t inChannels;
        int32_t outChannels;
        int32_t frames;
    };
    // The refused layouts are 4 or 3 inputs for 1 output, 2 inputs for 2 outputs, and none at all;
    // 2 for 1 and, further down, 4 for 2 are accepted. The frame counts use the accepted 2 for 1
    // layout, so only the count can cause the refusal.
    const Case cases[] = {
        {"4 inputs for 1 output", 4, 1, 64},
        {"2 inputs for 2 outputs", 2, 2, 64},
        {"no channels at all", 0, 0, 64},
        {"3 inputs for 1 output", 3, 1, 64},
        {"0 frames", 2, 1, 0},
        {"negative frames", 2, 1, -5},
        {"most negative frames", 2, 1, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        auto processor = makeProcessor({});
        std::vector<float> input(64, 0.9f);
        // Filled with 42 and not 0, so that even written silence would be seen. The input of 0.9
        // would likewise leave a peak if it were read.
        std::vector<float> sentinel(64, 42.0f);
        float* in[4] = {input.data(), input.data(), input.data(), input.data()};
        float* outs[2] = {sentinel.data(), sentinel.data()};
        processor->Process(AudioBuffer{c.inChannels, in}, AudioBuffer{c.outChannels, outs},
                           c.frames);
        EXPECT_EQ(sentinel, std::vector<float>(64, 42.0f)) << c.name;
        EXPECT_EQ(readPeaks(*processor).omni, 0.0f) << c.name;
        // Had the 64 samples entered the rings, the output that follows would be shifted, so equal
        // bits mean no state was touched.
        EXPECT_TRUE(sameBits(render(*processor, omni, eight), expected)) << c.name;
    }

    // Extra channels beyond the first two in and the first out are ignored.
    auto processor = makeProcessor({});
    std::vector<float> out(kLength), spare(kLength, 42.0f);
    float* in[4] = {const_cast<float*>(omni.data()), const_cast<float*>(eight.data()),
                    const_cast<float*>(omni.data()), const_cast<float*>(omni.data())};
    float* outs[2] = {out.data(), spare.data()};
    // Runs the whole signal in one call, while `expected` was rendered in blocks of 512. The
    // second output must keep its 42s.
    processor->Process(AudioBuffer{4, in}, AudioBuffer{2, outs}, kLength);
    EXPECT_TRUE(sameBits(out, expected));
    EXPECT_EQ(spare, std::vector<float>(kLength, 42.0f));
}

// Without a valid rate the processor only writes silence; the first valid rate starts it
// as if nothing had happened.
TEST_F(Processor, WithoutAValidRateProcessWritesSilenceAndChangesNothing)
{
    const std::vector<float> head(omni.begin(), omni.begin() + kHop);
    const std::vector<float> headEight(eight.begin(), eight.begin() + kHop);

    auto unset = std::make_unique<PlugIn_Processor>(nullptr);
    unset->UpdateParameter(kLowFrequency, 80.0f); // no bins without a rate: skipped
    EXPECT_EQ(unset->GetFloatValue(kLowFrequency), 0.0f);
    std::vector<float> silence = render(*unset, head, headEight);
    EXPECT_EQ(silence, std::vector<float>(head.size(), 0.0f));
    EXPECT_EQ(readPeaks(*unset).omni, 0.0f);
    unset->setSampleRate(48000.0);
    // The hop processed without a rate must not have entered the rings or the filters, or this
    // output would differ from that of a processor that never had it.
    EXPECT_TRUE(sameBits(render(*unset, omni, eight), render(*makeProcessor({}), omni, eight)));

    for (double rate : {0.0, -48000.0, std::nan(""), double{INFINITY}}) {
        // The reference goes through the same steps except for the invalid rate and what happens
        // under it. Both first process one hop, so there is real state that the invalid rate could
        // spoil.
        auto reference = makeProcessor({});
        auto processor = makeProcessor({});
        EXPECT_TRUE(
            sameBits(render(*processor, head, headEight), render(*reference, head, headEight)));
        processor->setSampleRate(rate);
        EXPECT_EQ(render(*processor, head, headEight), std::vector<float>(head.size(), 0.0f))
            << "rate " << rate;
        processor->UpdateParameter(kMidFrequency, 2000.0f);
        // 1000 is the default mid frequency: with no usable rate the update to 2000 is skipped and
        // the old value still reads back.
        EXPECT_EQ(processor->GetFloatValue(kMidFrequency), 1000.0f) << "rate " << rate;
        processor->setSampleRate(48000.0);
        // The reference gets the same call because setting a rate restores defaults; both then
        // start from equal settings.
        reference->setSampleRate(48000.0);
        EXPECT_TRUE(sameBits(render(*processor, omni, eight), render(*reference, omni, eight)))
            << "rate " << rate;
    }
}

// One non-finite input sample spoils the two frames that hold it, and nothing after them: the
// output they make (12288 samples, from the first one's start plus the delay) is all it
// touches, whether or not the sample went through a proximity shelf, in short blocks or one
// long one.
TEST_F(Processor, ANonFiniteInputSampleSpoilsOnlyTheFramesThatHoldIt)
{
    constexpr int32_t kBad = 10000;
    // Sample 10000 lies in hop 2, so the frames starting at 4096 and 8192 hold it. The first one's
    // output starts at 4096 + 8192 = 12288. Two frames overlapping by half span three hops, so
    // kRecovered is 12288 + 12288 = 24576.
    constexpr int32_t kSpoiled = (kBad / kHop - 1) * kHop + kLatency; // first frame's output
    constexpr int32_t kRecovered = kSpoiled + 3 * kHop;
    // kLength would end exactly at kRecovered and leave nothing to check after it; these inputs
    // run three hops further, to 36864 samples.
    const std::vector<float> longOmni = whiteNoise(kRecovered + 3 * kHop, 21);
    const std::vector<float> longEight = whiteNoise(kRecovered + 3 * kHop, 22);
    struct Shelf
    {
        const char* name;
        std::vector<Setting> settings;
    };
    const Shelf shelves[] = {
        {"no shelf", {}},
        {"figure-eight shelf",
         {{kMicEightType, FigureEightModels::kKrt8}, {kProximityCompensation, 1.0f}}},
        {"cardioid shelf",
         {{kMicEightType, FigureEightModels::kKrt4C}, {kProximityCompensation, 1.0f}}},
    };
    const float values[] = {kNaN, INFINITY, -INFINITY};
    for (const Shelf& shelf : shelves) {
        for (float value : values) {
            for (bool inEight : {true, false}) {
                for (int32_t block : {512, static_cast<int32_t>(longOmni.size())}) {
                    std::vector<float> o = longOmni, e = longEight;
                    (inEight ? e : o)[kBad] = value;
                    auto processor = makeProcessor(shelf.settings);
                    const std::vector<float> out = render(*processor, o, e, block);
                    const auto finite = [&](int32_t from, int32_t to) {
                        return std::all_of(out.begin() + from, out.begin() + to,
                                           [](float x) { return std::isfinite(x); });
                    };
                    const std::string name = std::string(shelf.name) + ", " +
                                             std::to_string(value) + " in the " +
                                             (inEight ? "figure-eight" : "omni") +
                                             " input, block " + std::to_string(block);
                    EXPECT_TRUE(finite(0, kSpoiled)) << name;
                    // Needs just one non-finite sample in the range, and so confirms that the bad
                    // value reached the output at all; without it the test could pass on a
                    // processor that dropped the sample.
                    EXPECT_FALSE(finite(kSpoiled, kRecovered)) << name;
                    EXPECT_TRUE(finite(kRecovered, static_cast<int32_t>(out.size()))) << name;
                    // The peaks skip NaN and keep an infinity, as the meters show it.
                    const PeakValues peaks = readPeaks(*processor);
                    const float hit = inEight ? peaks.eight : peaks.omni;
                    // For a NaN input the peak is compared with itself, which holds for any number
                    // and fails only if the peak is NaN. For both infinities it must be +INFINITY,
                    // since peaks are magnitudes.
                    EXPECT_EQ(hit, std::isnan(value) ? hit : INFINITY) << name;
                    // The capsule that received no bad sample must keep a finite peak, so the
                    // channels are metered apart.
                    EXPECT_TRUE(std::isfinite(inEight ? peaks.omni : peaks.eight)) << name;
                    EXPECT_FALSE(std::isnan(hit)) << name;
                }
            }
        }
    }
}

// The processor matches the sample-by-sample form of its arithmetic bit for bit, on every
// transform path, whatever the block size, for every solo code and shelf, and in place.
TEST_F(Processor, MatchesTheLiteralArithmeticBitForBitInAnyBlocks)
{
    // Block sizes, repeated to the end of the input: fixed ones and a mix.
    const std::vector<int32_t> kBlockPatterns[] = {
        {1}, {37}, {64}, {512}, {4096}, {kLength}, {64, 1, 4096, 37, 512, 3}};
    using Shelf = LiteralSettings::Shelf;
    struct Case
    {
        int soloCode;
        Shelf shelf;
    };
    // Covers codes 0 to 6 at least once, and all three shelf choices with the normal mix, without
    // running every pairing.
    const Case cases[] = {{0, Shelf::none},        {0, Shelf::figureEight}, {0, Shelf::cardioid},
                          {1, Shelf::figureEight}, {2, Shelf::none},        {3, Shelf::cardioid},
                          {4, Shelf::figureEight}, {5, Shelf::none},        {6, Shelf::cardioid}};
    for (const Case& c : cases) {
        // These values and those in `setup` below describe the same settings in two forms. Change
        // them together, or the comparison fails for a reason that has nothing to do with the
        // arithmetic.
        LiteralSettings settings;
        settings.types[0] = 0.9f;
        settings.types[1] = 0.4f;
        settings.types[2] = 0.1f;
        settings.frequencies[0] = 70.0f;
        settings.frequencies[1] = 700.0f;
        settings.frequencies[2] = 7000.0f;
        settings.omniGainDb = -3.5f;
        settings.eightGainDb = 2.0f;
        settings.soloCode = c.soloCode;
        settings.shelf = c.shelf;
        LiteralProcessor literal(settings);
        std::vector<float> expected(omni.size());
        literal.process(omni.data(), eight.data(), expected.data(), kLength);

        // Shelf::none keeps the KRT 8 model and turns proximity off instead, so the switch is
        // tested with a model that does have a shelf.
        const float model =
            c.shelf == Shelf::cardioid ? FigureEightModels::kKrt4C : FigureEightModels::kKrt8;
        const std::vector<Setting> setup = {
            {kLowType, 0.9f},
            {kMidType, 0.4f},
            {kHighType, 0.1f},
            {kLowFrequency, 70.0f},
            {kMidFrequency, 700.0f},
            {kHighFrequency, 7000.0f},
            {kMicLOmniGain, -3.5f},
            {kMicLEightGain, 2.0f},
            {kSoloState, static_cast<float>(c.soloCode)},
            {kMicEightType, model},
            {kProximityCompensation, c.shelf == Shelf::none ? 0.0f : 1.0f}};
        for (gfft::FftPath path : availableFftPaths()) {
            // Lives until the end of the loop body, so the processors below are both built and run
            // while the path is forced.
            ForcedFftPath forced(path);
            const std::string name = nameOf(path) + ", code " + std::to_string(c.soloCode) +
                                     ", shelf " + std::to_string(int(c.shelf));
            // The mixed pattern adds up to 4713 samples. After five rounds 1011 are left, which
            // run as 64, 1 and a 4096 cut to 946, so hop borders fall at many places inside
            // blocks.
            for (const std::vector<int32_t>& blocks : kBlockPatterns) {
                auto processor = makeProcessor(setup);
                EXPECT_TRUE(sameBits(render(*processor, omni, eight, blocks), expected))
                    << name << ", blocks from " << blocks[0];
                const PeakValues peaks = readPeaks(*processor);
                EXPECT_EQ(peaks.omni, literal.peakOmni) << name;
                EXPECT_EQ(peaks.eight, literal.peakEight) << name;
            }

            // In place: the output overwrites the omni input it was computed from.
            auto processor = makeProcessor(setup);
            // A copy, because the fixture's omni signal is const and is needed unchanged for the
            // next path.
            std::vector<float> shared = omni;
            // Blocks of 300 do not divide a hop, so hop borders fall inside a call; the last of
            // the 82 blocks has 276 samples. Process must take in an input sample before it writes
            // over it.
            for (int32_t start = 0; start < kLength; start += 300) {
                float* in[2] = {shared.data() + start, const_cast<float*>(eight.data()) + start};
                float* outs[1] = {shared.data() + start};
                processor->Process(AudioBuffer{2, in}, AudioBuffer{1, outs},
                                   std::min(300, kLength - start));
            }
            EXPECT_TRUE(sameBits(shared, expected)) << name << ", in place";
        }
    }
}

} // namespace
