// Output peaks, the decaying meter hold and the clip state.
#include "host/OutputMeters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The fields start with values that the tests never expect, so an entry which poll fails to write
// shows up as 123 or as a clip.
struct Poll
{
    int32_t values[2] = {123, 123};
    bool clipped[2] = {true, true};
};

// One block whose output 0 is silent and output 1 holds `samples`.
void trackOnOutput1(OutputMeters& meters, std::vector<float> samples)
{
    std::vector<float> silence(samples.size(), 0.0f);
    float* outputs[2] = {silence.data(), samples.data()};
    meters.track(outputs, 2, int32_t(samples.size()));
}

// Polling changes the meters: each call reports the current hold and then lets it decay. Tests
// therefore poll once per expected step and keep the result.
Poll poll(OutputMeters& meters, bool* anyClipped = nullptr)
{
    Poll p;
    const bool clipped = meters.poll(2, p.values, p.clipped);
    if (anyClipped != nullptr) {
        *anyClipped = clipped;
    }
    return p;
}

// Narrows to float before scaling by 2^31, so 0.5 gives 1073741824. The argument has to stay below
// 1, since 2^31 itself does not fit an int32_t; rows at full scale name INT32_MAX instead.
int32_t scaled(double pk)
{
    return int32_t(float(pk) * 2147483648.0f);
}

// The hold after `polls` polls without new peaks: x 0.7 in double per poll, kept as a float.
float decayed(float pk, int polls)
{
    // Rounding back to float after each step is part of the expected result. Working in double
    // throughout would give other last digits from the second poll on.
    for (int i = 0; i < polls; ++i) {
        pk = float(double(pk) * 0.7);
    }
    return pk;
}

// The first poll reports the peak undecayed, and each later one reports 0.7 of the one before:
// 0.5, 0.35, then just under 0.245. The silent output has to stay at 0 without picking up its
// neighbour's peak.
TEST(OutputMeters, TheHoldDecaysBySevenTenthsPerPoll)
{
    OutputMeters meters;
    trackOnOutput1(meters, {0.1f, -0.5f, 0.25f});
    const float second = decayed(0.5f, 1);
    const float third = decayed(0.5f, 2);
    for (float expected : {0.5f, second, third}) {
        bool anyClipped = true;
        const Poll p = poll(meters, &anyClipped);
        EXPECT_EQ(p.values[1], int32_t(expected * 2147483648.0f));
        EXPECT_FALSE(p.clipped[1]);
        EXPECT_EQ(p.values[0], 0);
        EXPECT_FALSE(anyClipped);
    }
    EXPECT_EQ(second, 0.35f);
    EXPECT_EQ(third, std::nextafter(0.245f, 0.0f)); // 0.35f x 0.7 rounds to the float below
}

// With a peak of 1.5 the three polls see holds of 1.5, 1.05 and 0.735. While the hold is above 1
// the value reported is -1 in place of a level, and the third poll returns to a normal level.
TEST(OutputMeters, AClipIsReportedWhileTheHoldStaysAboveOne)
{
    OutputMeters meters;
    trackOnOutput1(meters, {1.5f});
    bool anyClipped = false;
    for (int pollIndex = 0; pollIndex < 2; ++pollIndex) {
        const Poll p = poll(meters, &anyClipped);
        EXPECT_EQ(p.values[1], -1) << "poll " << pollIndex; // the hold is 1.05 after the first
        EXPECT_TRUE(p.clipped[1]) << "poll " << pollIndex;
        EXPECT_FALSE(p.clipped[0]) << "poll " << pollIndex;
        EXPECT_TRUE(anyClipped) << "poll " << pollIndex;
    }
    const Poll third = poll(meters, &anyClipped);
    EXPECT_EQ(third.values[1], scaled(decayed(1.5f, 2)));
    // Near this value neighbouring floats are 128 host steps apart, so 200 allows for about one
    // float step of rounding.
    EXPECT_NEAR(third.values[1], 0.735 * 2147483648.0, 200.0);
    EXPECT_FALSE(third.clipped[1]);
    EXPECT_FALSE(anyClipped);
}

TEST(OutputMeters, TheBlockPeakHoldsTheLargestMagnitudeUntilThePoll)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<float>> blocks; // on output 1
        int32_t value;
    };
    // Several blocks may pass between two polls, and the largest magnitude among them counts. A
    // peak of exactly 1 would scale to 2^31, one more than INT32_MAX, so it saturates; a clip
    // needs more than 1.
    const Case cases[] = {
        {"a negative peak counts by magnitude", {{0.2f, -0.75f, 0.5f}}, scaled(0.75)},
        {"a later smaller block leaves it", {{-0.75f}, {0.1f, -0.3f}}, scaled(0.75)},
        {"a later larger block raises it", {{0.3f}, {0.6f}}, scaled(0.6)},
        {"a NaN sample never counts", {{0.25f, std::nanf(""), -0.125f}}, scaled(0.25)},
        {"exactly full scale saturates", {{1.0f}}, INT32_MAX},
        {"full scale is not a clip", {{-1.0f}}, INT32_MAX},
    };
    for (const Case& c : cases) {
        // Fresh meters for each row, as a hold left from the row before could hide a smaller peak.
        OutputMeters meters;
        for (const auto& block : c.blocks) {
            trackOnOutput1(meters, block);
        }
        const Poll p = poll(meters);
        EXPECT_EQ(p.values[1], c.value) << c.what;
        EXPECT_FALSE(p.clipped[1]) << c.what;
    }
}

// Null arrays skip the reporting but not the bookkeeping. Without the reset of the block peak, the
// third poll would show 2.0 again instead of 0.98.
TEST(OutputMeters, APollWithAbsentArraysStillDecaysAndResets)
{
    OutputMeters meters;
    trackOnOutput1(meters, {2.0f});
    EXPECT_TRUE(meters.poll(2, nullptr, nullptr));               // hold 1.4
    EXPECT_TRUE(meters.poll(2, nullptr, nullptr));               // hold 0.98
    EXPECT_EQ(poll(meters).values[1], scaled(decayed(2.0f, 2))); // the block peak was reset
}

TEST(OutputMetersBounds, OutputsBeyondFortyEightAreNeitherTrackedNorReported)
{
    // Four outputs more than the meters can hold. Their entries are filled with 7 beforehand, so
    // the check shows that poll neither writes past its limit nor clears the rest.
    constexpr int32_t kOutputs = OutputMeters::kMaxOutputs + 4;
    std::vector<std::vector<float>> samples(kOutputs, std::vector<float>{0.5f});
    std::vector<float*> outputs;
    for (auto& channel : samples) {
        outputs.push_back(channel.data());
    }
    OutputMeters meters;
    meters.track(outputs.data(), kOutputs, 1);
    std::vector<int32_t> values(kOutputs, 7);
    meters.poll(kOutputs, values.data(), nullptr);
    for (int32_t i = 0; i < kOutputs; ++i) {
        EXPECT_EQ(values[size_t(i)], i < OutputMeters::kMaxOutputs ? scaled(0.5) : 7) << i;
    }
}

} // namespace
