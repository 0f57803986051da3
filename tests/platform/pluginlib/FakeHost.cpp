/*
 * Plays the host within the test process: construction clears the toy's record and installs an
 * initialised group in gProcessGroup, and later calls go through the routine table. The host hands
 * itself over as the cookie, so the static callbacks find their object again; yield gets no cookie
 * and relies on `current`. Both globals hold one host at a time, so two FakeHosts must not
 * overlap.
 */
#include "FakeHost.h"

#include "ToyPlugIn.h"
#include "pluginlib/CProcessGroup.h"

#include <gtest/gtest.h>

#include <cstring>

namespace toy {

namespace {
FakeHost* current = nullptr;
}

FakeHost::FakeHost() : routines(pluginlibRoutineTable())
{
    // Cleared before Initialize, because the group's CreateEffectTypes reads the record's failure
    // setting.
    resetToy();
    gProcessGroup = new Group;
    gProcessGroup->Initialize();
    current = this;
}

FakeHost::~FakeHost()
{
    delete gProcessGroup;
    gProcessGroup = nullptr;
    current = nullptr;
}

PlugInHostServices FakeHost::services(bool tokenTask, bool noPlugInViews) const
{
    PlugInHostServices s{};
    s.hostHasTokenTask = tokenTask;
    s.noPlugInViews = noPlugInViews;
    s.touch = touch;
    s.release = release;
    s.requestSet = requestSet;
    s.yield = yield;
    return s;
}

int32_t FakeHost::tryInstantiate(const PlugInHostServices& s, PlugInInstance** made)
{
    return routines->newInstance(0, &s, this, made);
}

PlugInInstance* FakeHost::instantiate(bool tokenTask, Answer howToAnswer, bool noPlugInViews)
{
    answer = howToAnswer;
    const PlugInHostServices s = services(tokenTask, noPlugInViews);
    instance = nullptr;
    EXPECT_EQ(tryInstantiate(s, &instance), 0);
    // Drops what the toy logged while it was being built; the host's own calls are kept.
    toy().calls.clear();
    return instance;
}

void FakeHost::answerPending()
{
    std::vector<Request> requests;
    // Swapped out first: setControlValue may bring new requests, which would otherwise grow the
    // vector being looped over.
    requests.swap(pending);
    for (const Request& r : requests)
        EXPECT_EQ(routines->setControlValue(instance, r.index, r.value), 0);
}

int32_t FakeHost::value(int32_t index)
{
    int32_t v = 0;
    EXPECT_EQ(routines->getControlValue(instance, index, &v), 0);
    return v;
}

std::vector<uint8_t> FakeHost::chunk(uint32_t chunkID)
{
    int32_t size = 0;
    EXPECT_EQ(routines->getChunkSize(instance, chunkID, &size), 0);
    std::vector<uint8_t> record(size_t(size), 0xAA); // stale bytes must not survive
    EXPECT_EQ(routines->getChunk(instance, chunkID, record.data(), size), 0);
    return record;
}

int32_t FakeHost::setChunk(uint32_t chunkID, const std::vector<uint8_t>& record)
{
    return routines->setChunk(instance, chunkID, record.data(), int32_t(record.size()));
}

int32_t FakeHost::touch(void* cookie, int32_t index)
{
    auto* host = static_cast<FakeHost*>(cookie);
    host->calls.push_back("touch " + std::to_string(index));
    return host->hostStatus;
}

int32_t FakeHost::release(void* cookie, int32_t index)
{
    auto* host = static_cast<FakeHost*>(cookie);
    host->calls.push_back("release " + std::to_string(index));
    return host->hostStatus;
}

int32_t FakeHost::requestSet(void* cookie, int32_t index, int32_t value)
{
    auto* host = static_cast<FakeHost*>(cookie);
    host->calls.push_back("request " + std::to_string(index) + " " + std::to_string(value));
    if (host->answer == Answer::immediately)
        EXPECT_EQ(host->routines->setControlValue(host->instance, index, value), 0);
    else
        host->pending.push_back(Request{index, value});
    // A nonzero hostStatus is reported although the value was already set or queued.
    return host->hostStatus;
}

void FakeHost::yield()
{
    if (current)
        current->calls.push_back("yield");
}

std::vector<uint8_t> bigEndian(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::vector<uint8_t> bytes(8);
    // Fills from the last byte back: 1.0 has the bits 3FF0000000000000, so bytes 7 to 2 get 00,
    // byte 1 gets F0 and byte 0 gets 3F.
    for (int i = 7; i >= 0; --i, bits >>= 8)
        bytes[size_t(i)] = uint8_t(bits);
    return bytes;
}

} // namespace toy
