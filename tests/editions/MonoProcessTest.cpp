// What only the mono edition's process does: one microphone rendered onto both outputs, and
// its settings chunk 'Tsvm' beside the stereo edition's 'Tsvs', which it does not know.
#include "EditionHost.h"
#include "Signals.h"

#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"
#include "pluginlib/FourCharCode.h"
#include "pluginlib/Status.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessavine::test {
namespace {

using pluginlib::fourCharCode;

constexpr int32_t kLatency = 8192;
// One latency of silence followed by 8192 samples in which the delayed result can be heard.
constexpr int32_t kLength = kLatency + 8192;

// Checks the half-open range from..to, so two calls sharing a boundary never test the same sample
// twice.
bool allZero(const std::vector<float>& samples, size_t from, size_t to)
{
    for (size_t j = from; j < to; ++j) {
        if (samples[j] != 0.0f) {
            return false;
        }
    }
    return true;
}

TEST(MonoProcess, TheOneMicrophoneIsHeardOnBothOutputsAlike)
{
    EditionHost host;
    const std::vector<float> omni = whiteNoise(kLength, 21, 0.5f);
    const std::vector<std::vector<float>> out =
        host.render({omni, std::vector<float>(kLength, 0.0f)}, 1000);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_TRUE(allZero(out[0], 0, kLatency)) << "the result is 8192 samples late";
    EXPECT_FALSE(allZero(out[0], kLatency, kLength));

    // The meters start at 0 and the clip flags at true, the opposite of what is expected, so a
    // call that left them unwritten would fail.
    int32_t values[2] = {};
    bool clipped[2] = {true, true};
    host.process().GetMetersFromDSPorRTAS(values, clipped);
    EXPECT_GT(values[0], 0);
    EXPECT_EQ(values[1], values[0]);
    EXPECT_FALSE(clipped[0] || clipped[1]);
}

TEST(MonoProcess, BothOutputsMayBeOneBuffer)
{
    const std::vector<float> omni = whiteNoise(kLength, 22, 0.5f);
    const std::vector<float> eight = whiteNoise(kLength, 23, 0.5f);
    // The reference comes from a host of its own with separate outputs, so no filter state carries
    // over into the run below.
    const std::vector<float> apart = EditionHost().render({omni, eight})[0];

    EditionHost host;
    std::vector<float> shared(kLength);
    // Four blocks of 4096 cover the 16384 samples; all pointers move on together so that the
    // signal stays continuous.
    for (int32_t start = 0; start < kLength; start += 4096) {
        float* in[2] = {const_cast<float*>(omni.data()) + start,
                        const_cast<float*>(eight.data()) + start};
        // Both outputs name the same memory. A render that added into each output, or cleared the
        // second after filling the first, would differ from the reference.
        float* out[2] = {shared.data() + start, shared.data() + start};
        EXPECT_EQ(host.table().render(host.instance(), in, 2, out, 2, 4096), 0);
    }
    EXPECT_EQ(shared, apart);
}

TEST(MonoSettingsChunk, ARestoreMovesTheProcessorButNoHostControl)
{
    EditionHost host;
    // Taken before the restore, to show afterwards that no control of the host has moved.
    const std::vector<int32_t> values = host.controlValues();
    // Changes only word 11 of the current settings, so word 10 must still read 0 after the
    // restore.
    const Bytes record = withSettingsWord(host.chunk(fourCharCode("Tsvm")), 11, -3.0f);
    EXPECT_EQ(host.setChunk(fourCharCode("Tsvm"), record), 0);
    EXPECT_NEAR(host.settingsWord(11), -3.0f, 1e-5); // the figure-eight gain
    EXPECT_NEAR(host.settingsWord(10), 0.0f, 1e-6);
    EXPECT_EQ(host.controlValues(), values);

    // Control 12 drives settings word 11, and INT32_MAX is the top of the control's range; the new
    // value replaces the restored -3 dB.
    host.setValue(12, INT32_MAX); // the host has the last word: +6 dB
    EXPECT_NEAR(host.settingsWord(11), 6.0f, 1e-5);
}

TEST(MonoSettingsChunk, TheStereoSettingsChunkIsNotOneOfItsChunks)
{
    EditionHost host;
    int32_t size = 0;
    EXPECT_EQ(host.table().getChunkSize(host.instance(), fourCharCode("Tsvs"), &size),
              kPlugInChunkRefused);
    // A real buffer is passed with its size, so the refusal cannot be put down to a null pointer.
    std::vector<uint8_t> record(112, 0);
    EXPECT_EQ(host.table().getChunk(host.instance(), fourCharCode("Tsvs"), record.data(), 112),
              kPlugInChunkRefused);
}

} // namespace
} // namespace tessavine::test
