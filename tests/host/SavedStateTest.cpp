// Saved state through the routine table: the library's control-state chunk as this plug-in
// fills it, and the process's own settings chunk, including records from corrupted projects.
#include "Signals.h"
#include "StereoHost.h"

#include "edition/EditionConstants.h"
#include "host/HostValueConversion.h"

#include "core/ParameterTable.h"
#include "pluginlib/CEffectProcess.h"
#include "pluginlib/FourCharCode.h"
#include "pluginlib/SFicPlugInChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace tessavine::test {
namespace {

using pluginlib::fourCharCode;

constexpr uint32_t kSettingsID = Edition::kSettingsChunkID;

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kFormatWord = {1, 1, 1, 1};
const Bytes kDoubleTag = {'d', '_', 0, 0};

Bytes entry(double value)
{
    return kDoubleTag + bigEndian(value);
}

// A control-state record of this plug-in around `body`.
Bytes controlStateRecord(const Bytes& body)
{
    SFicPlugInChunk header{};
    header.fSize = int32_t(kChunkHeaderSize + body.size());
    header.fVersion = 101;
    header.fManufacturerID = fourCharCode("Brtl");
    header.fProductID = Edition::kProductID;
    header.fPlugInID = Edition::kTypeID;
    header.fChunkID = kControlStateChunkID;
    Bytes bytes(kChunkHeaderSize);
    std::memcpy(bytes.data(), &header, kChunkHeaderSize);
    return bytes + body;
}

std::vector<int32_t> controlValues(const StereoHost& host)
{
    std::vector<int32_t> values;
    for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
        values.push_back(host.value(index));
    }
    return values;
}

std::vector<float> settingsWords(const StereoHost& host)
{
    std::vector<float> words;
    for (int32_t word = 0; word < Edition::kSettingsWordCount; ++word) {
        words.push_back(host.settingsWord(word));
    }
    return words;
}

// Distinct host values, one per control.
std::vector<int32_t> assortedValues()
{
    std::vector<int32_t> values;
    for (int32_t k = 0; k < Edition::kControlCount; ++k) {
        values.push_back(int32_t(int64_t(INT32_MIN) + 300000000LL * k + 12345LL * k * k));
    }
    return values;
}

TEST(ControlState, TheDefaultChunkHasTheseBytes)
{
    StereoHost host;
    const Bytes record = host.chunk(kControlStateChunkID);
    ASSERT_EQ(record.size(), 228u);

    SFicPlugInChunk header;
    std::memcpy(&header, record.data(), kChunkHeaderSize);
    EXPECT_EQ(header.fSize, 228);
    EXPECT_EQ(header.fVersion, 101);
    EXPECT_EQ(header.fManufacturerID, fourCharCode("Brtl"));
    EXPECT_EQ(header.fProductID, fourCharCode("Tsvs"));
    EXPECT_EQ(header.fPlugInID, fourCharCode("Tsvs"));
    EXPECT_EQ(header.fChunkID, fourCharCode("elck"));
    EXPECT_EQ(Bytes(header.fName, header.fName + 32), Bytes(32, 0));

    const Bytes zero = {0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes minimum = {0xC1, 0xE0, 0, 0, 0, 0, 0, 0};               // -2147483648
    const Bytes lowFrequency = {0xC1, 0xC0, 0, 0, 0, 0, 0, 0};          // -536870912: 50 Hz
    const Bytes midFrequency = {0xC1, 0xCB, 0x6D, 0xB6, 0xC0, 0, 0, 0}; // 1000 Hz
    const Bytes highFrequency = bigEndian(ConvertFloatToDigiValue(kHighFrequency, 10000.0f));
    const Bytes values[] = {zero,          lowFrequency, zero,    midFrequency, zero,
                            highFrequency, minimum,      minimum, minimum,      minimum,
                            zero,          zero,         zero,    zero};
    Bytes body = kFormatWord;
    for (const Bytes& value : values) {
        body = body + kDoubleTag + value;
    }
    EXPECT_EQ(Bytes(record.begin() + kChunkHeaderSize, record.end()), body);
}

TEST(ControlState, ARestoreGivesEveryControlItsFormerValueInEveryAutomationMode)
{
    using Automation = StereoHost::Automation;
    for (Automation automation :
         {Automation::none, Automation::answerAtOnce, Automation::answerLater}) {
        StereoHost host(automation);
        const std::vector<int32_t> saved = assortedValues();
        for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
            host.setValue(index, saved[size_t(index - 1)]);
        }
        const std::vector<float> savedWords = settingsWords(host);
        const Bytes record = host.chunk(kControlStateChunkID);
        for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
            host.setValue(index, 0);
        }
        EXPECT_EQ(host.setChunk(kControlStateChunkID, record), 0);
        host.answerPending();
        EXPECT_EQ(controlValues(host), saved) << int(automation);
        EXPECT_EQ(settingsWords(host), savedWords) << int(automation); // the processors follow
    }
}

TEST(ControlState, AShortChunkWrapsAroundToItsFirstEntry)
{
    StereoHost host;
    const int32_t stored[] = {1000, -2000, 3000};
    const Bytes record =
        controlStateRecord(kFormatWord + entry(stored[0]) + entry(stored[1]) + entry(stored[2]));
    EXPECT_EQ(host.setChunk(kControlStateChunkID, record), 0);
    for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
        EXPECT_EQ(host.value(index), stored[(index - 1) % 3]) << "control " << index;
    }
    // Control 13 took entry 1, and the right processor followed.
    EXPECT_NEAR(host.settingsWord(12), ConvertDigiToFloatValue(kMicROmniGain, 1000), 1e-6);
}

TEST(ControlState, UnreadableBodiesLoadNothingAndTheInstanceGoesOn)
{
    const Bytes letters(300, 'x');
    struct Case
    {
        const char* what;
        Bytes body;
    };
    const Case cases[] = {
        {"another format word", Bytes{1, 1, 1, 2} + entry(1000)},
        {"only the format word", kFormatWord},
        {"a truncated value", kFormatWord + kDoubleTag + Bytes{0x40, 0x14, 0, 0}},
        {"a text without its zero", kFormatWord + Bytes{'d', '_'} + letters},
        {"an unknown type letter", kFormatWord + Bytes{'q', '_', 0, 0} + bigEndian(1000)},
    };
    for (const Case& c : cases) {
        StereoHost host;
        const std::vector<int32_t> values = controlValues(host);
        const std::vector<float> words = settingsWords(host);
        EXPECT_EQ(host.setChunk(kControlStateChunkID, controlStateRecord(c.body)), 0) << c.what;
        EXPECT_EQ(controlValues(host), values) << c.what;
        EXPECT_EQ(settingsWords(host), words) << c.what;
        EXPECT_EQ(host.setChunk(kControlStateChunkID, host.chunk(kControlStateChunkID)), 0)
            << c.what;
    }
}

TEST(ControlState, TheComparisonSeesASingleStep)
{
    StereoHost host;
    const Bytes saved = host.chunk(kControlStateChunkID);
    const auto matches = [&host, &saved]() {
        int32_t answer = -1;
        EXPECT_EQ(host.table().compareChunk(host.instance(), kControlStateChunkID, saved.data(),
                                            int32_t(saved.size()), &answer),
                  0);
        return answer;
    };
    EXPECT_EQ(matches(), 1);
    host.setValue(13, 1); // one step above 0 dB
    EXPECT_EQ(matches(), 0);
    host.setValue(13, 0);
    EXPECT_EQ(matches(), 1);
}

TEST(SavedState, RecordsOfAnotherPlugInAreRefusedBeforeTheProcessSeesThem)
{
    struct Case
    {
        const char* what;
        int32_t offset;
        uint32_t word;
    };
    const Case cases[] = {
        {"another manufacturer", 8, fourCharCode("Othr")},
        {"the mono edition's product", 12, fourCharCode("Tsvm")},
    };
    for (const Case& c : cases) {
        for (uint32_t chunkID : {kControlStateChunkID, kSettingsID}) {
            StereoHost host;
            Bytes record = host.chunk(chunkID);
            host.setValue(4, 77);
            const std::vector<int32_t> values = controlValues(host);
            const std::vector<float> words = settingsWords(host);
            record = withHeaderWord(record, c.offset, c.word);
            if (chunkID == kSettingsID) {
                record = withSettingsWord(record, 3, 2000.0f);
            }
            EXPECT_EQ(host.setChunk(chunkID, record), kPlugInChunkRefused) << c.what;
            EXPECT_EQ(controlValues(host), values) << c.what;
            EXPECT_EQ(settingsWords(host), words) << c.what;
        }
    }
}

TEST(SettingsChunk, TheDefaultChunkHoldsTheProcessorsValues)
{
    StereoHost host;
    int32_t size = 0;
    EXPECT_EQ(host.table().getChunkSize(host.instance(), kSettingsID, &size), 0);
    EXPECT_EQ(size, 112);

    const Bytes record = host.chunk(kSettingsID);
    ASSERT_EQ(record.size(), 112u);
    SFicPlugInChunk header;
    std::memcpy(&header, record.data(), kChunkHeaderSize);
    EXPECT_EQ(header.fSize, 112);
    EXPECT_EQ(header.fChunkID, fourCharCode("Tsvs"));
    const auto word = [&record](int k) {
        return Bytes(record.begin() + 56 + 4 * k, record.begin() + 60 + 4 * k);
    };
    EXPECT_EQ(word(0), (Bytes{0x00, 0x00, 0x00, 0x3F})); // 0.5, little-endian
    for (int k : {8, 10, 11, 12, 13}) {
        EXPECT_EQ(word(k), Bytes(4, 0)) << "word " << k;
    }

    // The host is told only of the control state.
    PlugInChunkInfo chunks[4] = {};
    int32_t count = 0;
    EXPECT_EQ(host.table().getChunkList(host.instance(), chunks, 4, &count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(chunks[0].chunkID, kControlStateChunkID);
}

TEST(SettingsChunk, ARestoreMovesBothProcessorsButNoHostControl)
{
    const std::vector<float> omni = whiteNoise(16384, 5, 0.5f);
    const std::vector<float> eight = whiteNoise(16384, 6, 0.5f);
    const std::vector<std::vector<float>> sameForBoth = {omni, omni, eight, eight};
    const std::vector<float> defaultRight = StereoHost().render(sameForBoth)[1];

    StereoHost host;
    const std::vector<int32_t> values = controlValues(host);
    Bytes record = host.chunk(kSettingsID);
    record = withSettingsWord(record, 2, 1.0f);    // Mid Type: omni
    record = withSettingsWord(record, 3, 2000.0f); // Mid Frequency
    EXPECT_EQ(host.setChunk(kSettingsID, record), 0);
    EXPECT_EQ(host.settingsWord(2), 1.0f);
    EXPECT_NEAR(host.settingsWord(3), 2000.0f, 1e-2);
    EXPECT_EQ(controlValues(host), values);

    const std::vector<std::vector<float>> out = host.render(sameForBoth);
    EXPECT_EQ(out[0], out[1]);       // the right processor holds what the left one does
    EXPECT_NE(out[1], defaultRight); // and it is not the default

    host.setValue(4, ConvertFloatToDigiValue(kMidFrequency, 500.0f)); // the host has the last word
    EXPECT_NEAR(host.settingsWord(3), 500.0f, 1e-2);
}

TEST(SettingsChunk, CorruptedRecordsAreMadeSafeOrRefused)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* what;
        int32_t length;                                // bytes given to the host's routine
        int32_t size;                                  // the record's size field
        std::vector<std::pair<int32_t, float>> stored; // word, value
        int32_t status;
        std::vector<std::pair<int32_t, float>> held; // word, value afterwards
    };
    const Case cases[] = {
        {"shorter than the settings",
         100,
         100,
         {{3, 2000.0f}},
         kPlugInChunkRefused,
         {{3, 1000.0f}}},
        {"just the header", 56, 56, {}, kPlugInChunkRefused, {{3, 1000.0f}}},
        {"size beyond the buffer", 100, 112, {{3, 2000.0f}}, kPlugInChunkRefused, {{3, 1000.0f}}},
        {"longer than the settings", 160, 160, {{3, 2000.0f}}, 0, {{3, 2000.0f}}},
        {"NaN gives the default",
         112,
         112,
         {{3, nan}, {10, nan}, {6, nan}},
         0,
         {{3, 1000.0f}, {10, 0.0f}, {6, 0.0f}}},
        {"frequencies beyond the range are clamped",
         112,
         112,
         {{1, 1e9f}, {3, -INFINITY}, {5, 1e-30f}},
         0,
         {{1, 100.0f}, {3, 200.0f}, {5, 5000.0f}}},
        {"gains beyond the range are clamped",
         112,
         112,
         {{10, 1000.0f}, {11, -INFINITY}, {12, INFINITY}, {13, -7.0f}},
         0,
         {{10, 6.0f}, {11, -6.0f}, {12, 6.0f}, {13, -6.0f}}},
        {"types and models are clamped",
         112,
         112,
         {{0, -1.0f}, {2, 3e38f}, {6, 5e9f}, {7, -5e9f}, {9, 1e20f}},
         0,
         {{0, 0.0f}, {2, 1.0f}, {6, 2.0f}, {7, 0.0f}, {9, 1.0f}}},
    };
    for (const Case& c : cases) {
        StereoHost host;
        Bytes record = host.chunk(kSettingsID);
        record.resize(size_t(std::max(c.length, 112)), 0);
        for (const auto& [word, value] : c.stored) {
            record = withSettingsWord(record, word, value);
        }
        record = withHeaderWord(record, 0, uint32_t(c.size));
        record.resize(size_t(c.length));
        EXPECT_EQ(host.setChunk(kSettingsID, record), c.status) << c.what;
        for (const auto& [word, value] : c.held) {
            EXPECT_NEAR(host.settingsWord(word), value, 1e-2) << c.what << ", word " << word;
        }
        // The instance goes on with finite output.
        const std::vector<float> noise = whiteNoise(9000, 8, 0.5f);
        for (const std::vector<float>& out : host.render({noise, noise, noise, noise})) {
            for (float s : out) {
                ASSERT_TRUE(std::isfinite(s)) << c.what;
            }
        }
    }
}

} // namespace
} // namespace tessavine::test
