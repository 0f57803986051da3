// Feeds arbitrary records to both chunk restores of the edition's process (built once per
// edition) through the routine table, as a corrupted project would: the control state 'elck' and
// the settings chunk. Every answer must be success or a refusal, and the instance must go on with
// finite settings and finite output.
//
// Input: byte 0 picks the chunk (even: control state, odd: settings); byte 1 bit 0 gives the
// record this plug-in's manufacturer and product IDs, bit 1 sets its size field to the length
// (so that most inputs reach the process); the rest is the record.
#include "tests/host/EditionTestGroup.h"

#include "edition/EditionConstants.h"
#include "pluginlib/CEffectProcess.h"
#include "pluginlib/FourCharCode.h"
#include "pluginlib/RoutineTable.h"
#include "pluginlib/SFicPlugInChunk.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kFrames = 64;

struct Harness
{
    Harness() : table(pluginlibRoutineTable())
    {
        gProcessGroup = new EditionTestGroup;
        gProcessGroup->Initialize();
        PlugInHostServices services{};
        services.noPlugInViews = 1;
        if (table->newInstance(0, &services, nullptr, &instance) != 0 ||
            table->setSampleRate(instance, 48000) != 0) {
            std::abort();
        }
        for (int32_t c = 0; c < Edition::kInputChannels; ++c) {
            for (int32_t j = 0; j < kFrames; ++j) {
                input[c][j] = 0.25f * std::sin(0.1f * float(j * (c + 1)));
            }
        }
    }

    const PlugInRoutineTable* table;
    PlugInInstance* instance = nullptr;
    float input[Edition::kInputChannels][kFrames];
    float output[2][kFrames];
};

Harness& harness()
{
    static Harness h;
    return h;
}

void put32(std::vector<uint8_t>& record, size_t offset, uint32_t word)
{
    if (record.size() >= offset + 4) {
        std::memcpy(record.data() + offset, &word, 4);
    }
}

// The settings the processors hold after the restore: every word a number.
void checkSettings(Harness& h)
{
    std::vector<uint32_t> record(Edition::kSettingsChunkSize / 4);
    if (h.table->getChunk(h.instance, Edition::kSettingsChunkID, record.data(),
                          Edition::kSettingsChunkSize) != 0) {
        std::abort();
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    for (int32_t word = 0; word < Edition::kSettingsWordCount; ++word) {
        float value;
        std::memcpy(&value, bytes + kChunkHeaderSize + 4 * word, sizeof value);
        if (!std::isfinite(value)) {
            std::abort();
        }
    }
}

void checkAudio(Harness& h)
{
    float* in[Edition::kInputChannels];
    for (int32_t c = 0; c < Edition::kInputChannels; ++c) {
        in[c] = h.input[c];
    }
    float* out[2] = {h.output[0], h.output[1]};
    if (h.table->render(h.instance, in, Edition::kInputChannels, out, 2, kFrames) != 0) {
        std::abort();
    }
    for (const auto& channel : h.output) {
        for (float s : channel) {
            if (!std::isfinite(s)) {
                std::abort();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) { // a record of at least one byte
        return 0;
    }
    Harness& h = harness();
    const uint32_t chunkID = (data[0] & 1) ? Edition::kSettingsChunkID : kControlStateChunkID;
    std::vector<uint8_t> record(data + 2, data + size);
    if (data[1] & 1) {
        put32(record, 8, pluginlib::fourCharCode("Brtl"));
        put32(record, 12, Edition::kProductID);
    }
    if (data[1] & 2) {
        put32(record, 0, uint32_t(record.size()));
    }
    const int32_t status =
        h.table->setChunk(h.instance, chunkID, record.data(), int32_t(record.size()));
    if (status != 0 && status != kPlugInChunkRefused) {
        std::abort();
    }
    checkSettings(h);
    checkAudio(h);
    int32_t size32 = 0;
    if (h.table->getChunkSize(h.instance, kControlStateChunkID, &size32) != 0) {
        std::abort();
    }
    std::vector<uint32_t> state(size_t(size32 + 3) / 4);
    if (h.table->getChunk(h.instance, kControlStateChunkID, state.data(), size32) != 0) {
        std::abort();
    }
    return 0;
}
