/*
 * Drives one plug-in instance through the routine table and logs what the plug-in asks of its
 * host. The constructor builds the global group, then the instance, then sets the rate; the
 * destructor takes the instance down before the group. Control, chunk and audio calls go in with
 * the instance handle; the automation callbacks come back through static functions that find their
 * host by its cookie. A table call that fails becomes a test failure, except in setChunk, which
 * returns the status to its caller.
 */
#include "EditionHost.h"

#include "EditionTestGroup.h"

#include "edition/EditionConstants.h"
#include "pluginlib/SFicPlugInChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace tessavine::test {

namespace {

// The yield callback gets no cookie, so it finds its host here. There is one slot for the process,
// and any host's destructor clears it, so hosts must live one after another.
EditionHost* currentHost = nullptr;

} // namespace

EditionHost::EditionHost(Automation automation, Views views)
    : routines(pluginlibRoutineTable()), automation(automation)
{
    // Set before newInstance, so that a yield during construction would already be logged.
    currentHost = this;
    gProcessGroup = new EditionTestGroup;
    gProcessGroup->Initialize();

    PlugInHostServices services{};
    services.hostHasTokenTask = automation != Automation::none;
    services.noPlugInViews = views == Views::none;
    services.touch = touch;
    services.release = release;
    services.requestSet = requestSet;
    services.yield = yield;
    EXPECT_EQ(routines->newInstance(0, &services, this, &handle), 0);
    // The pointer is shared by the whole test group, so it is taken at once, before another
    // instance can replace it.
    made = EditionTestGroup::lastMade();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(routines->setSampleRate(handle, kRate), 0);
}

EditionHost::~EditionHost()
{
    EXPECT_EQ(routines->deleteInstance(handle), 0);
    delete gProcessGroup;
    gProcessGroup = nullptr;
    currentHost = nullptr;
}

int32_t EditionHost::value(int32_t index) const
{
    int32_t v = 0;
    EXPECT_EQ(routines->getControlValue(handle, index, &v), 0) << "control " << index;
    return v;
}

void EditionHost::setValue(int32_t index, int32_t value)
{
    EXPECT_EQ(routines->setControlValue(handle, index, value), 0) << "control " << index;
}

void EditionHost::answerPending()
{
    // Swapping first means that a request made while setValue runs lands in the emptied list and
    // waits for the next call, rather than growing the vector being walked.
    std::vector<Request> requests;
    requests.swap(pending);
    for (const Request& r : requests) {
        setValue(r.index, r.value);
    }
}

std::vector<std::vector<float>> EditionHost::render(const std::vector<std::vector<float>>& inputs,
                                                    int32_t block)
{
    // The first channel sets the length for all; a shorter one would be read past its end.
    const auto length = static_cast<int32_t>(inputs.at(0).size());
    std::vector<std::vector<float>> outputs(kOutputs, std::vector<float>(size_t(length)));
    for (int32_t start = 0; start < length; start += block) {
        float* in[kInputs];
        float* out[kOutputs];
        for (int32_t c = 0; c < kInputs; ++c) {
            in[c] = const_cast<float*>(inputs.at(size_t(c)).data()) + start;
        }
        for (int32_t c = 0; c < kOutputs; ++c) {
            out[c] = outputs[size_t(c)].data() + start;
        }
        // The last block may be short: 2500 samples in blocks of 1024 go out as 1024, 1024 and
        // 452.
        EXPECT_EQ(
            routines->render(handle, in, kInputs, out, kOutputs, std::min(block, length - start)),
            0);
    }
    return outputs;
}

Bytes EditionHost::chunk(uint32_t chunkID) const
{
    int32_t size = 0;
    EXPECT_EQ(routines->getChunkSize(handle, chunkID, &size), 0);
    // The 0xAA fill keeps a byte that getChunk leaves unwritten from passing as a zero.
    Bytes record(size_t(size), 0xAA);
    EXPECT_EQ(routines->getChunk(handle, chunkID, record.data(), size), 0);
    return record;
}

int32_t EditionHost::setChunk(uint32_t chunkID, const Bytes& record) const
{
    return routines->setChunk(handle, chunkID, record.data(), int32_t(record.size()));
}

float EditionHost::settingsWord(int32_t word) const
{
    const Bytes record = chunk(Edition::kSettingsChunkID);
    float value;
    std::memcpy(&value, record.data() + kChunkHeaderSize + 4 * word, sizeof value);
    return value; // the test machine is little-endian, as the record
}

std::vector<float> EditionHost::settingsWords() const
{
    std::vector<float> words;
    for (int32_t word = 0; word < Edition::kSettingsWordCount; ++word) {
        words.push_back(settingsWord(word));
    }
    return words;
}

std::vector<int32_t> EditionHost::controlValues() const
{
    std::vector<int32_t> values;
    for (int32_t index = 1; index <= Edition::kControlCount; ++index) {
        values.push_back(value(index));
    }
    return values;
}

int32_t EditionHost::touch(void* cookie, int32_t index)
{
    static_cast<EditionHost*>(cookie)->calls.push_back("touch " + std::to_string(index));
    return 0;
}

int32_t EditionHost::release(void* cookie, int32_t index)
{
    static_cast<EditionHost*>(cookie)->calls.push_back("release " + std::to_string(index));
    return 0;
}

int32_t EditionHost::requestSet(void* cookie, int32_t index, int32_t value)
{
    auto* host = static_cast<EditionHost*>(cookie);
    host->calls.push_back("request " + std::to_string(index) + " " + std::to_string(value));
    // The value is set or queued whatever requestStatus says, so a refusing host here still
    // applies the edit.
    if (host->automation == Automation::answerAtOnce) {
        host->setValue(index, value);
    } else {
        host->pending.push_back(Request{index, value});
    }
    return host->requestStatus;
}

void EditionHost::yield()
{
    if (currentHost != nullptr) {
        currentHost->calls.push_back("yield");
    }
}

// Nothing checks the offset: offset + 4 must not exceed the record's size.
Bytes withHeaderWord(Bytes record, int32_t offset, uint32_t word)
{
    std::memcpy(record.data() + offset, &word, sizeof word);
    return record;
}

Bytes withSettingsWord(Bytes record, int32_t word, float value)
{
    std::memcpy(record.data() + kChunkHeaderSize + 4 * word, &value, sizeof value);
    return record;
}

Bytes bigEndian(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Bytes bytes(8);
    // Stores the lowest byte last and shifts the next one down, so 1.0 becomes 3F F0 and six zero
    // bytes.
    for (int i = 7; i >= 0; --i, bits >>= 8) {
        bytes[size_t(i)] = uint8_t(bits);
    }
    return bytes;
}

} // namespace tessavine::test
