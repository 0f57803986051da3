// A host for the effect process's tests, built once per edition: makes a group with the
// edition's effect type (a test group: the plug-in's own group comes with its entry points),
// reaches the process through the exported routine table as a host does, and offers the host's
// automation service with answers given at once (re-entrantly) or later. It also keeps the process
// the library made, for the calls that only the editor bridge or the library's meter poll make.
#pragma once

#include "edition/EditionConstants.h"
#include "host/CTemplateNoUIProcessRTAS.h"
#include "pluginlib/RoutineTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessavine::test {

using Bytes = std::vector<uint8_t>;

class EditionHost
{
public:
    enum class Automation { none, answerAtOnce, answerLater };
    // Whether the host shows plug-in views: with them the library asks the process for its
    // host view while it makes the instance.
    enum class Views { none, shown };

    static constexpr int32_t kRate = 48000;
    static constexpr int32_t kInputs = Edition::kInputChannels;
    static constexpr int32_t kOutputs = 2;

    // Loads the group and makes one instance at kRate (the host sets a rate before audio).
    explicit EditionHost(Automation automation = Automation::none, Views views = Views::none);
    // Deletes the instance, then the group.
    ~EditionHost();
    EditionHost(const EditionHost&) = delete;
    EditionHost& operator=(const EditionHost&) = delete;

    const PlugInRoutineTable& table() const { return *routines; }
    PlugInInstance* instance() const { return handle; }
    CTemplateNoUIProcessRTAS& process() const { return *made; }

    // Host changes and reads of a control (1-based index).
    int32_t value(int32_t index) const;
    void setValue(int32_t index, int32_t value);
    // Applies the requests held back under Automation::answerLater, as host changes.
    void answerPending();

    // Renders `inputs` (kInputs channels of equal length) in blocks of `block` samples and
    // returns the kOutputs output channels.
    std::vector<std::vector<float>> render(const std::vector<std::vector<float>>& inputs,
                                           int32_t block = 1024);

    Bytes chunk(uint32_t chunkID) const;
    int32_t setChunk(uint32_t chunkID, const Bytes& record) const;
    // The settings chunk's word k as the processors hold it, and all of them.
    float settingsWord(int32_t word) const;
    std::vector<float> settingsWords() const;
    // Every host control's value, from control 1.
    std::vector<int32_t> controlValues() const;

    // What the host's automation service was asked: "touch 4", "request 4 77", "release 4",
    // "yield".
    std::vector<std::string> calls;
    // What the automation service answers a request with (0: accepted).
    int32_t requestStatus = 0;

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
    Automation automation;
    PlugInInstance* handle = nullptr;
    CTemplateNoUIProcessRTAS* made = nullptr;
    std::vector<Request> pending;
};

// A copy of `record` with its 32-bit header word at byte `offset` replaced.
Bytes withHeaderWord(Bytes record, int32_t offset, uint32_t word);
// A copy of a settings record with word k of its body stored as `value` (little-endian).
Bytes withSettingsWord(Bytes record, int32_t word, float value);

// The eight bytes of a double, most significant first, as the control-state chunk holds it.
Bytes bigEndian(double value);

} // namespace tessavine::test
