// A host for the plug-in library's tests: loads the toy plug-in's group as a bundle's entry
// point would, reaches it only through the exported routine table, and offers an automation
// service that answers requests at once (re-entrantly) or later.
#pragma once

#include "pluginlib/RoutineTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toy {

class FakeHost
{
public:
    enum class Answer { immediately, later };

    // Makes and initialises the toy group as gProcessGroup.
    FakeHost();
    // Deletes the group (with any instance still alive).
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    const PlugInRoutineTable& table() const { return *routines; }

    // A new instance of type 0; fails the test when the library refuses.
    PlugInInstance* instantiate(bool tokenTask, Answer answer = Answer::immediately,
                                bool noPlugInViews = false);
    // The status of a new instance of type 0 with these services (handle kept in `made`).
    int32_t tryInstantiate(const PlugInHostServices& services, PlugInInstance** made);
    PlugInHostServices services(bool tokenTask, bool noPlugInViews = false) const;

    // Applies the requests the host has held back, as host changes.
    void answerPending();

    int32_t value(int32_t index);
    std::vector<uint8_t> chunk(uint32_t chunkID);
    int32_t setChunk(uint32_t chunkID, const std::vector<uint8_t>& record);

    std::vector<std::string> calls; // "touch 1", "request 1 5", "release 1", "yield"
    int32_t hostStatus = 0;         // what the token callbacks answer

private:
    struct Request
    {
        int32_t index;
        int32_t value;
    };

    static int32_t touch(void* cookie, int32_t index);
    static int32_t release(void* cookie, int32_t index);
    static int32_t requestSet(void* cookie, int32_t index, int32_t value);
    static void yield();

    const PlugInRoutineTable* routines;
    PlugInInstance* instance = nullptr;
    Answer answer = Answer::immediately;
    std::vector<Request> pending;
};

// The bytes of a double, big-endian, as the control-state chunk holds it.
std::vector<uint8_t> bigEndian(double value);

} // namespace toy
