// What only the stereo edition has: two microphones, each heard on its own output, and a
// settings chunk that moves both processors.
#include "EditionHost.h"
#include "Signals.h"

#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessavine::test {
namespace {

constexpr int32_t kLength = 8192 + 8192; // a full frame of output after the latency

using Channels = std::vector<std::vector<float>>;

TEST(StereoRouting, EachOutputHearsOnlyItsMicrophonesInputs)
{
    // Inputs: left omni, right omni, left figure-eight, right figure-eight.
    Channels base;
    Channels other;
    for (uint32_t c = 0; c < 4; ++c) {
        base.push_back(whiteNoise(kLength, 100 + c, 0.5f));
        other.push_back(whiteNoise(kLength, 200 + c, 0.5f));
    }
    const Channels reference = EditionHost().render(base);
    struct Case
    {
        const char* what;
        std::vector<int> replaced; // inputs taken from `other`
        bool leftChanges;
        bool rightChanges;
    };
    const Case cases[] = {
        {"input 0", {0}, true, false},       {"input 2", {2}, true, false},
        {"input 1", {1}, false, true},       {"input 3", {3}, false, true},
        {"right pair", {1, 3}, false, true}, {"left pair", {0, 2}, true, false},
    };
    for (const Case& c : cases) {
        Channels inputs = base;
        for (int input : c.replaced) {
            inputs[size_t(input)] = other[size_t(input)];
        }
        const Channels out = EditionHost().render(inputs);
        EXPECT_EQ(out[0] != reference[0], c.leftChanges) << c.what;
        EXPECT_EQ(out[1] != reference[1], c.rightChanges) << c.what;
    }
}

TEST(StereoSettingsChunk, ARestoreMovesBothProcessorsButNoHostControl)
{
    const std::vector<float> omni = whiteNoise(16384, 5, 0.5f);
    const std::vector<float> eight = whiteNoise(16384, 6, 0.5f);
    const std::vector<std::vector<float>> sameForBoth = {omni, omni, eight, eight};
    const std::vector<float> defaultRight = EditionHost().render(sameForBoth)[1];

    EditionHost host;
    const std::vector<int32_t> values = host.controlValues();
    Bytes record = host.chunk(Edition::kSettingsChunkID);
    record = withSettingsWord(record, 2, 1.0f);    // Mid Type: omni
    record = withSettingsWord(record, 3, 2000.0f); // Mid Frequency
    EXPECT_EQ(host.setChunk(Edition::kSettingsChunkID, record), 0);
    EXPECT_EQ(host.settingsWord(2), 1.0f);
    EXPECT_NEAR(host.settingsWord(3), 2000.0f, 1e-2);
    EXPECT_EQ(host.controlValues(), values);

    const std::vector<std::vector<float>> out = host.render(sameForBoth);
    EXPECT_EQ(out[0], out[1]);       // the right processor holds what the left one does
    EXPECT_NE(out[1], defaultRight); // and it is not the default

    host.setValue(4, ConvertFloatToDigiValue(kMidFrequency, 500.0f)); // the host has the last word
    EXPECT_NEAR(host.settingsWord(3), 500.0f, 1e-2);
}

} // namespace
} // namespace tessavine::test
