// Saved state through the routine table, built for each edition: the library's control-state
// chunk as this plug-in fills it, and the process's own settings chunk, including records
// from corrupted projects.
#include "EditionExpectations.h"
#include "EditionHost.h"
#include "Signals.h"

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

// Takes the left side by value and appends to that copy, so the constants below can start a chain
// without being changed.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes kFormatWord = {1, 1, 1, 1};
// The type letter and name form a zero-terminated text that is padded to four bytes. With the
// eight bytes of the double, each entry takes 12 bytes.
const Bytes kDoubleTag = {'d', '_', 0, 0};

Bytes entry(double value)
{
    return kDoubleTag + bigEndian(value);
}

// A control-state record of this plug-in around `body`.
Bytes controlStateRecord(const Bytes& body)
{
    // Zeroed first, so the fields not set here, such as the name, are zero in the record. The size
    // covers header and body together, and the IDs match this edition so that the library lets the
    // body through.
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

// Distinct host values, one per control.
std::vector<int32_t> assortedValues()
{
    std::vector<int32_t> values;
    for (int32_t k = 0; k < Edition::kControlCount; ++k) {
        // Computed in 64 bits because 300000000 x 13 no longer fits 32. The largest result, for k
        // = 13, is 1754602657, so the cast back to int32_t loses nothing.
        values.push_back(int32_t(int64_t(INT32_MIN) + 300000000LL * k + 12345LL * k * k));
    }
    return values;
}

// Pins the saved format byte for byte, since projects already stored depend on it. The sizes
// follow from the layout: 56 header bytes, 4 for the format word and 12 per control, so 14
// controls give 228 and 12 give 204.
TEST(ControlState, TheDefaultChunkHasTheseBytes)
{
    EditionHost host;
    const Bytes record = host.chunk(kControlStateChunkID);
    const int32_t size = expected().controlStateChunkSize; // stereo 228, mono 204
    ASSERT_EQ(int32_t(record.size()), size);

    SFicPlugInChunk header;
    // Copied out rather than read through a cast pointer, because a byte vector does not promise
    // the alignment or type that the struct needs.
    std::memcpy(&header, record.data(), kChunkHeaderSize);
    EXPECT_EQ(header.fSize, size);
    EXPECT_EQ(header.fVersion, 101);
    EXPECT_EQ(header.fManufacturerID, fourCharCode("Brtl"));
    EXPECT_EQ(header.fProductID, expected().typeID);
    EXPECT_EQ(header.fPlugInID, expected().typeID);
    EXPECT_EQ(header.fChunkID, fourCharCode("elck"));
    EXPECT_EQ(Bytes(header.fName, header.fName + 32), Bytes(32, 0));

    const Bytes zero = {0, 0, 0, 0, 0, 0, 0, 0};
    const Bytes minimum = {0xC1, 0xE0, 0, 0, 0, 0, 0, 0};               // -2147483648
    const Bytes lowFrequency = {0xC1, 0xC0, 0, 0, 0, 0, 0, 0};          // -536870912: 50 Hz
    const Bytes midFrequency = {0xC1, 0xCB, 0x6D, 0xB6, 0xC0, 0, 0, 0}; // 1000 Hz
    const Bytes highFrequency = bigEndian(ConvertFloatToDigiValue(kHighFrequency, 10000.0f));
    // The order is that of the parameters, so entry k belongs to host control k + 1.
    const Bytes values[] = {zero,          lowFrequency, zero,    midFrequency, zero,
                            highFrequency, minimum,      minimum, minimum,      minimum,
                            zero,          zero,         zero,    zero};
    // The mono edition's twelve entries are the stereo edition's first twelve.
    Bytes body = kFormatWord;
    for (int32_t k = 0; k < expected().controls; ++k) {
        body = body + kDoubleTag + values[k];
    }
    EXPECT_EQ(Bytes(record.begin() + kChunkHeaderSize, record.end()), body);
}

// Saves distinct values, overwrites them all with 0 and restores. Because the values differ, a
// restore that mixed up two controls would be noticed.
TEST(ControlState, ARestoreGivesEveryControlItsFormerValueInEveryAutomationMode)
{
    using Automation = EditionHost::Automation;
    for (Automation automation :
         {Automation::none, Automation::answerAtOnce, Automation::answerLater}) {
        EditionHost host(automation);
        const std::vector<int32_t> saved = assortedValues();
        for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
            host.setValue(index, saved[size_t(index - 1)]);
        }
        const std::vector<float> savedWords = host.settingsWords();
        const Bytes record = host.chunk(kControlStateChunkID);
        for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
            host.setValue(index, 0);
        }
        EXPECT_EQ(host.setChunk(kControlStateChunkID, record), 0);
        // In the mode that answers later, the values are still under way when setChunk returns.
        // The comparison has to wait until these answers are delivered.
        host.answerPending();
        EXPECT_EQ(host.controlValues(), saved) << int(automation);
        EXPECT_EQ(host.settingsWords(), savedWords) << int(automation); // the processors follow
    }
}

// Entries are reused from the start when the record has fewer than there are controls: with three
// entries, control 4 takes the first again and control 5 the second.
TEST(ControlState, AShortChunkWrapsAroundToItsFirstEntry)
{
    EditionHost host;
    const int32_t stored[] = {1000, -2000, 3000};
    const Bytes record =
        controlStateRecord(kFormatWord + entry(stored[0]) + entry(stored[1]) + entry(stored[2]));
    EXPECT_EQ(host.setChunk(kControlStateChunkID, record), 0);
    for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
        EXPECT_EQ(host.value(index), stored[(index - 1) % 3]) << "control " << index;
    }
    // The last control (stereo 14: entry 2; mono 12: entry 3) and its processor followed.
    const int32_t last = expected().controls - 1;
    EXPECT_NEAR(host.settingsWord(last), ConvertDigiToFloatValue(last, stored[last % 3]), 1e-6);
}

// The header is valid in each row, so the body reaches the process. Loading then answers 0
// although nothing was taken over, and both the controls and the processors keep their values.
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
        EditionHost host;
        const std::vector<int32_t> values = host.controlValues();
        const std::vector<float> words = host.settingsWords();
        EXPECT_EQ(host.setChunk(kControlStateChunkID, controlStateRecord(c.body)), 0) << c.what;
        EXPECT_EQ(host.controlValues(), values) << c.what;
        EXPECT_EQ(host.settingsWords(), words) << c.what;
        // Loading the host's own chunk afterwards shows that the failed read left the instance
        // able to save and restore.
        EXPECT_EQ(host.setChunk(kControlStateChunkID, host.chunk(kControlStateChunkID)), 0)
            << c.what;
    }
}

TEST(ControlState, TheComparisonSeesASingleStep)
{
    EditionHost host;
    const Bytes saved = host.chunk(kControlStateChunkID);
    const auto matches = [&host, &saved]() {
        // Starts at -1, so a call that leaves the answer unwritten matches neither 0 nor 1.
        int32_t answer = -1;
        EXPECT_EQ(host.table().compareChunk(host.instance(), kControlStateChunkID, saved.data(),
                                            int32_t(saved.size()), &answer),
                  0);
        return answer;
    };
    EXPECT_EQ(matches(), 1);
    host.setValue(11, 1); // one step above 0 dB
    EXPECT_EQ(matches(), 0);
    // Going back to the saved value has to match again: the comparison looks at the values and not
    // at whether something was touched.
    host.setValue(11, 0);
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
    // The offsets count bytes into the header: the size is at 0, the version at 4, the
    // manufacturer at 8 and the product at 12.
    const Case cases[] = {
        {"another manufacturer", 8, fourCharCode("Othr")},
        {"the other edition's product", 12, expected().otherTypeID},
    };
    for (const Case& c : cases) {
        for (uint32_t chunkID : {kControlStateChunkID, kSettingsID}) {
            EditionHost host;
            Bytes record = host.chunk(chunkID);
            // Changed after the record was taken, so a control-state record that slipped through
            // would move control 4 back and be seen.
            host.setValue(4, 77);
            const std::vector<int32_t> values = host.controlValues();
            const std::vector<float> words = host.settingsWords();
            record = withHeaderWord(record, c.offset, c.word);
            if (chunkID == kSettingsID) {
                // A value different from both the default and the current one, so a settings
                // record that was taken over would show in word 3.
                record = withSettingsWord(record, 3, 2000.0f);
            }
            EXPECT_EQ(host.setChunk(chunkID, record), kPlugInChunkRefused) << c.what;
            EXPECT_EQ(host.controlValues(), values) << c.what;
            EXPECT_EQ(host.settingsWords(), words) << c.what;
        }
    }
}

TEST(SettingsChunk, TheDefaultChunkHoldsTheProcessorsValues)
{
    EditionHost host;
    int32_t size = 0;
    EXPECT_EQ(host.table().getChunkSize(host.instance(), kSettingsID, &size), 0);
    EXPECT_EQ(size, expected().settingsChunkSize); // stereo 112, mono 104

    const Bytes record = host.chunk(kSettingsID);
    ASSERT_EQ(int32_t(record.size()), size);
    SFicPlugInChunk header;
    std::memcpy(&header, record.data(), kChunkHeaderSize);
    EXPECT_EQ(header.fSize, size);
    EXPECT_EQ(header.fChunkID, expected().typeID);
    // The settings follow the 56-byte header as 4-byte floats. With one word per parameter this
    // gives 56 + 4 x 14 = 112 bytes for stereo and 56 + 4 x 12 = 104 for mono.
    const auto word = [&record](int k) {
        return Bytes(record.begin() + 56 + 4 * k, record.begin() + 60 + 4 * k);
    };
    // The float 0.5 is 0x3F000000, stored here with its low byte first, unlike the control-state
    // values, which are big-endian.
    EXPECT_EQ(word(0), (Bytes{0x00, 0x00, 0x00, 0x3F})); // 0.5, little-endian
    for (int k = 8; k < expected().controls; ++k) {
        if (k != kProximityCompensation) {
            EXPECT_EQ(word(k), Bytes(4, 0)) << "word " << k;
        }
    }

    // The host is told only of the control state.
    PlugInChunkInfo chunks[4] = {};
    int32_t count = 0;
    EXPECT_EQ(host.table().getChunkList(host.instance(), chunks, 4, &count), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(chunks[0].chunkID, kControlStateChunkID);
}

TEST(SettingsChunk, ARestoreSwitchesTheSoloOff)
{
    // The record's solo word is always 0 (the processors never report a solo), and a restore
    // hands it to them like every other word. The host's solo control keeps its value.
    std::vector<std::vector<float>> inputs(EditionHost::kInputs / 2, whiteNoise(16384, 31, 0.5f));
    inputs.resize(EditionHost::kInputs, whiteNoise(16384, 32, 0.5f));
    const std::vector<std::vector<float>> withoutSolo = EditionHost().render(inputs);
    const int32_t figureEightAlone = ConvertFloatToDigiValue(kSoloState, 3.0f);
    for (bool restored : {false, true}) {
        EditionHost host;
        host.setValue(9, figureEightAlone);
        if (restored) {
            EXPECT_EQ(host.setChunk(kSettingsID, host.chunk(kSettingsID)), 0);
        }
        // The outputs are compared sample for sample. The run without a restore has to differ from
        // the baseline, which proves that the solo is audible; the run with one has to equal it.
        EXPECT_EQ(host.render(inputs) == withoutSolo, restored)
            << (restored ? "restored" : "not restored");
        EXPECT_EQ(host.value(9), figureEightAlone);
    }
}

// Each row spoils the default record in one way, loads it and then checks the status, the words
// the processors hold and the sound. Records too short for the settings are refused whole, while
// bad values in a complete record are replaced one by one.
TEST(SettingsChunk, CorruptedRecordsAreMadeSafeOrRefused)
{
    const float nan = std::nanf("");
    const int32_t full = expected().settingsChunkSize; // stereo 112, mono 104
    struct Case
    {
        const char* what;
        int32_t length;                                // bytes given to the host's routine
        int32_t size;                                  // the record's size field
        std::vector<std::pair<int32_t, float>> stored; // word, value
        int32_t status;
        std::vector<std::pair<int32_t, float>> held; // word, value afterwards
    };
    // Infinities and huge numbers go to the nearer end of the range, so -INFINITY as Mid Frequency
    // gives 200. NaN has no nearer end and gives the parameter's default, 1000 for the same word.
    const Case cases[] = {
        {"shorter than the settings",
         100,
         100,
         {{3, 2000.0f}},
         kPlugInChunkRefused,
         {{3, 1000.0f}}},
        {"one word short", full - 4, full - 4, {{3, 2000.0f}}, kPlugInChunkRefused, {{3, 1000.0f}}},
        {"just the header", 56, 56, {}, kPlugInChunkRefused, {{3, 1000.0f}}},
        {"size beyond the buffer", 100, full, {{3, 2000.0f}}, kPlugInChunkRefused, {{3, 1000.0f}}},
        {"longer than the settings", 160, 160, {{3, 2000.0f}}, 0, {{3, 2000.0f}}},
        {"NaN gives the default",
         full,
         full,
         {{3, nan}, {10, nan}, {6, nan}},
         0,
         {{3, 1000.0f}, {10, 0.0f}, {6, 0.0f}}},
        {"frequencies beyond the range are clamped",
         full,
         full,
         {{1, 1e9f}, {3, -INFINITY}, {5, 1e-30f}},
         0,
         {{1, 100.0f}, {3, 200.0f}, {5, 5000.0f}}},
        {"gains beyond the range are clamped",
         full,
         full,
         {{10, 1000.0f}, {11, -INFINITY}, {12, INFINITY}, {13, -7.0f}},
         0,
         {{10, 6.0f}, {11, -6.0f}, {12, 6.0f}, {13, -6.0f}}},
        {"types and models are clamped",
         full,
         full,
         {{0, -1.0f}, {2, 3e38f}, {6, 5e9f}, {7, -5e9f}, {9, 1e20f}},
         0,
         {{0, 0.0f}, {2, 1.0f}, {6, 2.0f}, {7, 0.0f}, {9, 1.0f}}},
    };
    for (const Case& c : cases) {
        EditionHost host;
        Bytes record = host.chunk(kSettingsID);
        // Enlarged to at least the full size first, so that the words can be written even for rows
        // that end up shorter. The cut to the row's length comes last.
        record.resize(size_t(std::max(c.length, full)), 0);
        for (const auto& [word, value] : c.stored) {
            if (word < Edition::kSettingsWordCount) { // words 12 and 13: stereo only
                record = withSettingsWord(record, word, value);
            }
        }
        // Written separately from the real length, so a row can claim more bytes than it passes,
        // such as a size of `full` in a buffer of 100.
        record = withHeaderWord(record, 0, uint32_t(c.size));
        record.resize(size_t(c.length));
        EXPECT_EQ(host.setChunk(kSettingsID, record), c.status) << c.what;
        for (const auto& [word, value] : c.held) {
            if (word >= Edition::kSettingsWordCount) {
                continue;
            }
            // The tolerance covers the small rounding of the frequencies and is far below the
            // distance between a clamped value and a wrong one.
            EXPECT_NEAR(host.settingsWord(word), value, 1e-2) << c.what << ", word " << word;
        }
        // The instance goes on with finite output.
        const std::vector<float> noise = whiteNoise(9000, 8, 0.5f);
        const std::vector<std::vector<float>> inputs(EditionHost::kInputs, noise);
        for (const std::vector<float>& out : host.render(inputs)) {
            for (float s : out) {
                // Filters feed their output back, so one NaN or infinity in their state would stay
                // in all later samples. ASSERT stops at the first bad sample instead of reporting
                // thousands.
                ASSERT_TRUE(std::isfinite(s)) << c.what;
            }
        }
    }
}

} // namespace
} // namespace tessavine::test
