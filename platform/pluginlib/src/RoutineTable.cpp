// Stand-in for the exported routine table of the Digidesign Plug-In Library (not available
// here): the host's only road into the plug-in's group and processes.
#include "pluginlib/RoutineTable.h"

#include "ControlState.h"
#include "Instance.h"
#include "pluginlib/CDAEError.h"
#include "pluginlib/CEffectType.h"
#include "pluginlib/CProcessGroup.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using pluginlib::InstanceBinding;

// A string literal, so the pointer that getChunkList hands out stays valid while the plug-in is
// loaded.
const char* const controlStateChunkName = "Complete Controls State";

// No exception crosses into the host: a CDAEError gives its code, anything else -7401. A
// CDAEError that carries 0 is still a failure.
template <typename Body> int32_t guarded(Body body) noexcept
{
    try {
        return body();
    } catch (const CDAEError& error) {
        return error.code() != kPlugInNoError ? error.code() : kPlugInUnexpectedException;
    } catch (...) {
        return kPlugInUnexpectedException;
    }
}

// Turns a failed precondition into the exception that guarded translates to a status. It belongs
// inside a guarded body, directly or through a helper; elsewhere the exception would have nothing
// here to stop it.
void require(bool condition, int32_t status = kPlugInBadArgument)
{
    if (!condition)
        throw CDAEError(status);
}

CEffectGroup& loadedGroup()
{
    // A dynamic_cast of a null pointer gives null, so an unset group, a group of another class and
    // one not yet initialized all end in the same status.
    auto* group = dynamic_cast<CEffectGroup*>(gProcessGroup);
    require(group && group->isInitialized(), kPlugInNoProcessGroup);
    return *group;
}

const CEffectType& typeAt(int32_t typeIndex)
{
    // effectType gives null for an index outside 0 to typeCount() - 1, and the check below turns
    // that into a status.
    const CEffectType* type = loadedGroup().effectType(typeIndex);
    require(type != nullptr, kPlugInInvalidIndex);
    return *type;
}

// Only handles the group gave out and has not deleted are accepted.
PlugInInstance& instanceOf(PlugInInstance* instance)
{
    auto& live = loadedGroup().instances();
    // The handle is compared by address and not dereferenced, so one that was deleted or made up
    // is refused without being read.
    const bool known = std::any_of(live.begin(), live.end(),
                                   [instance](const auto& held) { return held.get() == instance; });
    require(instance != nullptr && known);
    return *instance;
}

CEffectProcess& processOf(PlugInInstance* instance)
{
    return *instanceOf(instance).process;
}

// A record as the library hands it to a process: its own copy, aligned for the header words.
class ChunkRecord
{
public:
    // Rounds up to whole 4-byte words and fills them with zero: a size of 13 gives (13 + 3) / 4 =
    // 4 words, or 16 bytes.
    explicit ChunkRecord(size_t size) : words((size + 3) / 4, 0) {}

    SFicPlugInChunk* chunk() { return reinterpret_cast<SFicPlugInChunk*>(words.data()); }
    unsigned char* bytes() { return reinterpret_cast<unsigned char*>(words.data()); }

private:
    std::vector<uint32_t> words;
};

// The checks before a stored record reaches a process: a whole header, a size field that
// lies within what the host gave, this plug-in's manufacturer and product.
ChunkRecord acceptedRecord(const PlugInInstance& instance, const void* record, int32_t length)
{
    require(record != nullptr);
    require(length >= kChunkHeaderSize, kPlugInChunkRefused);
    // The header is copied out before its fields are read, because the host's pointer is untyped
    // and may not be aligned for them.
    SFicPlugInChunk header;
    std::memcpy(&header, record, kChunkHeaderSize);
    // The record may be shorter than what the host gave, never longer. With fSize 8 bytes above
    // the header size, a length 7 above it is refused, while 20 above it passes and the last 12
    // bytes are left out of the copy.
    require(header.fSize >= kChunkHeaderSize && header.fSize <= length, kPlugInChunkRefused);
    // The product is compared and not the type ID, so a record saved by one type is accepted by
    // another type of the same product.
    require(header.fManufacturerID == loadedGroup().manufacturerID() &&
                header.fProductID == instance.type->productID(),
            kPlugInChunkRefused);
    ChunkRecord copy(size_t(header.fSize));
    std::memcpy(copy.bytes(), record, size_t(header.fSize));
    return copy;
}

int32_t getGroupInfo(PlugInGroupInfo* info)
{
    return guarded([&]() -> int32_t {
        require(info != nullptr);
        const CEffectGroup& group = loadedGroup();
        info->manufacturerNames = group.manufacturerNames().c_str();
        info->manufacturerID = group.manufacturerID();
        info->plugInNames = group.plugInNames().c_str();
        info->version = group.version();
        // This count bounds the indexes that getTypeInfo and newInstance accept: with 2 types they
        // are 0 and 1.
        info->typeCount = group.typeCount();
        return kPlugInNoError;
    });
}

int32_t getTypeInfo(int32_t typeIndex, PlugInTypeInfo* info)
{
    return guarded([&]() -> int32_t {
        require(info != nullptr);
        const CEffectType& type = typeAt(typeIndex);
        info->typeID = type.typeID();
        info->productID = type.productID();
        info->typeNames = type.typeNames().c_str();
        info->pageTableName = type.pageTableName().c_str();
        info->inputFormat = type.inputFormat();
        info->outputFormat = type.outputFormat();
        info->sideChainFormat = type.sideChainFormat();
        info->numInputs = type.numInputs();
        info->numOutputs = type.numOutputs();
        return kPlugInNoError;
    });
}

int32_t getGestalt(int32_t scope, int32_t typeIndex, int32_t selector, int32_t* answer)
{
    return guarded([&]() -> int32_t {
        require(answer != nullptr);
        // The type index is used only in the type scope, so a group query may pass any value for
        // it.
        require(scope == kPlugInGestaltGroup || scope == kPlugInGestaltType);
        *answer = scope == kPlugInGestaltGroup ? loadedGroup().answerGestalt(selector)
                                               : typeAt(typeIndex).answerGestalt(selector);
        return kPlugInNoError;
    });
}

// creator -> bind to the type and host -> EffectInit -> host view -> real-time callback.
int32_t newInstance(int32_t typeIndex, const PlugInHostServices* services, void* hostCookie,
                    PlugInInstance** instance)
{
    return guarded([&]() -> int32_t {
        require(services != nullptr && instance != nullptr);
        // SetControlValue calls these three without testing them, so a host with a token task must
        // supply them all. Other hosts may leave them null.
        require(!services->hostHasTokenTask ||
                (services->touch && services->release && services->requestSet));
        CEffectGroup& group = loadedGroup();
        const CEffectType& type = typeAt(typeIndex);
        require(type.processCreator() != nullptr && type.numInputs() > 0, kPlugInInstanceFailed);

        // The record owns the process and the view as they are made. If a step fails before the
        // record is complete, both are destroyed with it, and the host's handle and the live list
        // are left as they were.
        auto record = std::make_unique<PlugInInstance>();
        record->type = &type;
        record->process.reset(type.processCreator()());
        require(record->process != nullptr, kPlugInInstanceFailed);
        // render goes through the RTAS class, so a process of another class is refused here,
        // before its EffectInit runs.
        auto* renderer = dynamic_cast<CEffectProcessRTAS*>(record->process.get());
        require(renderer != nullptr, kPlugInInstanceFailed);
        InstanceBinding::bind(*record->process, type, *services, hostCookie);

        record->process->EffectInit();
        // Without views hostView stays null: draw and mouse then answer kPlugInNotSupported, and
        // CProcess::SetViewPort does nothing. The view is made after EffectInit, so
        // CreateCPlugInView can count on the controls added there.
        if (!services->noPlugInViews) {
            record->hostView.reset(record->process->CreateCPlugInView());
            require(record->hostView != nullptr, kPlugInInstanceFailed);
            InstanceBinding::setHostView(*record->process, record->hostView.get());
        }
        record->renderer = renderer;

        // The callback is kept by the group and not by the instance, so the newest instance's
        // yield replaces the one before it.
        group.setHostYield(services->yield);
        *instance = record.get();
        // Moving the owning pointer does not move the record, so the address given to the host
        // stays valid when the list grows, until deleteInstance erases the entry.
        group.instances().push_back(std::move(record));
        return kPlugInNoError;
    });
}

int32_t deleteInstance(PlugInInstance* instance)
{
    return guarded([&]() -> int32_t {
        // Throws for an unknown handle, so the find_if below cannot come back with end(), which
        // erase must not be given.
        instanceOf(instance);
        auto& live = loadedGroup().instances();
        // Erasing destroys the record at once, process included. Since render does not consult the
        // live list, the host must have stopped rendering this instance before the call.
        live.erase(std::find_if(live.begin(), live.end(),
                                [instance](const auto& held) { return held.get() == instance; }));
        return kPlugInNoError;
    });
}

int32_t setSampleRate(PlugInInstance* instance, int32_t sampleRate)
{
    return guarded([&]() -> int32_t {
        require(sampleRate > 0);
        return processOf(instance).SetSampleRate(sampleRate);
    });
}

// [audio thread] No lookup of the handle: the live list belongs to the main thread.
int32_t render(PlugInInstance* instance, float** inputs, int32_t numInputs, float** outputs,
               int32_t numOutputs, int32_t frames)
{
    return guarded([&]() -> int32_t {
        // The host must pass a handle that newInstance gave out and deleteInstance has not taken
        // back; only null and a record without a renderer are told apart here.
        require(instance != nullptr && instance->renderer != nullptr);
        // The counts must equal the type's own: a type defined with formats 1 and 3 takes exactly
        // 2 inputs and 4 outputs.
        require(numInputs == instance->type->numInputs() &&
                numOutputs == instance->type->numOutputs() && frames >= 0);
        // An empty block succeeds before the buffers are looked at, so it may come with null
        // arrays.
        if (frames == 0)
            return kPlugInNoError;
        require(inputs != nullptr && outputs != nullptr);
        // With each channel pointer tested, RenderAudio can go through the channels without checks
        // of its own. The counts matched above bound both scans.
        require(std::all_of(inputs, inputs + numInputs, [](float* c) { return c != nullptr; }) &&
                std::all_of(outputs, outputs + numOutputs, [](float* c) { return c != nullptr; }));
        instance->renderer->RenderAudio(inputs, outputs, frames);
        return kPlugInNoError;
    });
}

int32_t getLatency(PlugInInstance* instance, int32_t* samples)
{
    return guarded([&]() -> int32_t {
        require(samples != nullptr);
        return processOf(instance).GetDelaySamplesLong(samples);
    });
}

// Reading clears the flag, so two polls after a single clip give 1 and then 0. The meter call
// comes first, so a clip raised by an override of it is part of the same answer.
int32_t getClip(PlugInInstance* instance, int32_t* clipped)
{
    return guarded([&]() -> int32_t {
        require(clipped != nullptr);
        CEffectProcess& process = processOf(instance);
        // No meters are declared here, so the poll gets no arrays.
        process.GetMetersFromDSPorRTAS(nullptr, nullptr);
        *clipped = InstanceBinding::takeClip(process) ? 1 : 0;
        return kPlugInNoError;
    });
}

int32_t getControlCount(PlugInInstance* instance, int32_t* count)
{
    return guarded([&]() -> int32_t {
        require(count != nullptr);
        *count = processOf(instance).numControls();
        return kPlugInNoError;
    });
}

int32_t getControlInfo(PlugInInstance* instance, int32_t index, PlugInControlInfo* info)
{
    return guarded([&]() -> int32_t {
        require(info != nullptr);
        const CPluginControl& control = *processOf(instance).GetControl(index);
        info->controlID = control.GetID();
        info->name = control.GetName();
        info->defaultValue = control.GetDefaultValue();
        info->isAutomatable = control.IsAutomatable() ? 1 : 0;
        // A continuous control reports minimum(), maximum() and its own step, while other controls
        // report minValue() and maxValue() in steps of 1. isContinuous tells the host which of the
        // two it got.
        if (auto* continuous = dynamic_cast<const CPluginControl_Continuous*>(&control)) {
            info->minimum = continuous->minimum();
            info->maximum = continuous->maximum();
            info->step = continuous->step();
            info->isContinuous = 1;
        } else {
            info->minimum = control.minValue();
            info->maximum = control.maxValue();
            info->step = 1.0;
            info->isContinuous = 0;
        }
        return kPlugInNoError;
    });
}

int32_t getControlValue(PlugInInstance* instance, int32_t index, int32_t* value)
{
    return guarded([&]() -> int32_t {
        require(value != nullptr);
        *value = processOf(instance).GetControl(index)->GetValue();
        return kPlugInNoError;
    });
}

int32_t setControlValue(PlugInInstance* instance, int32_t index, int32_t value)
{
    return guarded([&]() -> int32_t {
        CEffectProcess& process = processOf(instance);
        process.GetControl(index); // refuses an invalid index before anything changes
        // SetControlValue would not do here: with a token task it only asks the host, and this
        // call is the host's answer.
        InstanceBinding::hostChange(process, index, value);
        return kPlugInNoError;
    });
}

int32_t getControlText(PlugInInstance* instance, int32_t index, int32_t value, char* text,
                       int32_t capacity)
{
    return guarded([&]() -> int32_t {
        require(text != nullptr && capacity > 0);
        // The text is made for the value passed in, so the host can ask about a value the control
        // does not hold at the moment.
        const std::string shown = processOf(instance).GetControl(index)->displayText(value);
        // One byte is held back for the terminator. A text of 10 characters with capacity 8 keeps
        // 7 and returns kPlugInBadArgument, yet the buffer holds a terminated beginning of the
        // text.
        const size_t kept = std::min(shown.size(), size_t(capacity - 1));
        std::memcpy(text, shown.data(), kept);
        text[kept] = '\0';
        return kept == shown.size() ? kPlugInNoError : kPlugInBadArgument;
    });
}

int32_t getChunkList(PlugInInstance* instance, PlugInChunkInfo* chunks, int32_t capacity,
                     int32_t* count)
{
    return guarded([&]() -> int32_t {
        // A null list is allowed with capacity 0, so the host can ask for the count first: such a
        // call writes no entry and still sets the count to 1.
        require(count != nullptr && capacity >= 0 && (chunks != nullptr || capacity == 0));
        instanceOf(instance);
        // Only the control state is announced; a process's own chunks are asked for by ID.
        if (capacity >= 1)
            chunks[0] = PlugInChunkInfo{kControlStateChunkID, controlStateChunkName};
        *count = 1;
        return kPlugInNoError;
    });
}

int32_t getChunkSize(PlugInInstance* instance, uint32_t chunkID, int32_t* size)
{
    return guarded([&]() -> int32_t {
        require(size != nullptr);
        // The size is received in a local, so the host's variable is untouched when the process
        // refuses the chunk.
        int32_t announced = 0;
        const int32_t status = processOf(instance).GetChunkSize(chunkID, &announced);
        if (status != kPlugInNoError)
            return status;
        // A process may answer for chunks of its own. A size below the header is refused here,
        // because getChunk writes the header fields into a record of this size.
        require(announced >= kChunkHeaderSize, kPlugInProcessFailed);
        *size = announced;
        return kPlugInNoError;
    });
}

int32_t getChunk(PlugInInstance* instance, uint32_t chunkID, void* record, int32_t capacity)
{
    return guarded([&]() -> int32_t {
        require(record != nullptr);
        PlugInInstance& held = instanceOf(instance);
        int32_t size = 0;
        // Going through the table function brings its header-size check along. It reports failure
        // as a status and does not throw, so the status has to be tested here.
        const int32_t sized = getChunkSize(instance, chunkID, &size);
        if (sized != kPlugInNoError)
            return sized;
        // The host's buffer must hold the whole announced size, even if the process then writes
        // less: an announced 100 with a capacity of 99 fails before the process is asked for data.
        require(capacity >= size);

        const CEffectGroup& group = loadedGroup();
        ChunkRecord copy{size_t(size)};
        SFicPlugInChunk* chunk = copy.chunk();
        // The identity fields are filled in before the process runs, which leaves it the size and
        // the body. acceptedRecord later compares the manufacturer and the product with the loaded
        // plug-in.
        chunk->fVersion = group.version();
        chunk->fManufacturerID = group.manufacturerID();
        chunk->fProductID = held.type->productID();
        chunk->fPlugInID = held.type->typeID();
        chunk->fChunkID = chunkID;
        // The name stays all zero: an empty name, and no stale bytes saved into projects.
        const int32_t status = held.process->GetChunk(chunkID, chunk);
        if (status != kPlugInNoError)
            return status;
        // A process may use less than it announced, but a larger fSize would make the copy below
        // read past the record. The host's buffer is written only after this check, so a failure
        // leaves it unchanged.
        require(chunk->fSize >= kChunkHeaderSize && chunk->fSize <= size, kPlugInProcessFailed);
        std::memcpy(record, copy.bytes(), size_t(chunk->fSize));
        return kPlugInNoError;
    });
}

int32_t setChunk(PlugInInstance* instance, uint32_t chunkID, const void* record, int32_t length)
{
    return guarded([&]() -> int32_t {
        PlugInInstance& held = instanceOf(instance);
        // The process works on the copy, so the host's record stays as it was whatever the process
        // does to its chunk.
        ChunkRecord copy = acceptedRecord(held, record, length);
        return held.process->SetChunk(chunkID, copy.chunk());
    });
}

int32_t compareChunk(PlugInInstance* instance, uint32_t chunkID, const void* record, int32_t length,
                     int32_t* matches)
{
    return guarded([&]() -> int32_t {
        require(matches != nullptr);
        PlugInInstance& held = instanceOf(instance);
        // The record is checked for every chunk ID, so a malformed one is refused and not reported
        // as a match. After that, a chunk other than the control state counts as matching without
        // a comparison.
        ChunkRecord copy = acceptedRecord(held, record, length);
        *matches = chunkID != kControlStateChunkID ||
                   pluginlib::controlStateMatches(*held.process, chunkBody(copy.chunk()),
                                                  size_t(copy.chunk()->fSize - kChunkHeaderSize));
        return kPlugInNoError;
    });
}

int32_t idle(PlugInInstance* instance)
{
    return guarded([&]() -> int32_t {
        // CProcess::DoIdle ignores the event and delivers the queued tokens. A host with a token
        // task has to call this regularly, or the changes it makes reach the algorithm but not the
        // graphics.
        processOf(instance).DoIdle(nullptr);
        return kPlugInNoError;
    });
}

int32_t getViewRect(PlugInInstance* instance, Rect* rect)
{
    return guarded([&]() -> int32_t {
        require(rect != nullptr);
        processOf(instance).GetViewRect(rect);
        return kPlugInNoError;
    });
}

int32_t setViewPort(PlugInInstance* instance, GrafPtr port)
{
    return guarded([&]() -> int32_t {
        processOf(instance).SetViewPort(port);
        return kPlugInNoError;
    });
}

// Throws like instanceOf, so it is for use inside a guarded body. An unknown handle gives
// kPlugInBadArgument, and a known instance made without views gives kPlugInNotSupported.
CPlugInView& hostViewOf(PlugInInstance* instance)
{
    PlugInInstance& held = instanceOf(instance);
    require(held.hostView != nullptr, kPlugInNotSupported);
    return *held.hostView;
}

int32_t draw(PlugInInstance* instance, const Rect* update)
{
    return guarded([&]() -> int32_t {
        require(update != nullptr);
        // The view gets a copy, so the host's const rectangle cannot be changed through the
        // pointer.
        Rect area = *update;
        hostViewOf(instance).Draw(&area);
        return kPlugInNoError;
    });
}

int32_t mouse(PlugInInstance* instance, const EventRecord* event)
{
    return guarded([&]() -> int32_t {
        require(event != nullptr);
        EventRecord click = *event;
        hostViewOf(instance).DoMouseCommand(&click);
        return kPlugInNoError;
    });
}

int32_t chooseControl(PlugInInstance* instance, Point where, int32_t* controlIndex)
{
    return guarded([&]() -> int32_t {
        // Tested here as well as in CProcess, so an override of ChooseControl can rely on the
        // pointer.
        require(controlIndex != nullptr);
        return processOf(instance).ChooseControl(where, controlIndex);
    });
}

int32_t setControlHighliteInfo(PlugInInstance* instance, int32_t controlIndex, int16_t state,
                               int16_t colour)
{
    return guarded([&]() -> int32_t {
        // The index is passed on as given, so an override has to check its range itself.
        return processOf(instance).SetControlHighliteInfo(controlIndex, state, colour);
    });
}

int32_t setCursor(PlugInInstance* instance, const EventRecord* event)
{
    return guarded([&]() -> int32_t {
        require(event != nullptr);
        EventRecord pointer = *event;
        return processOf(instance).DoSetCursor(&pointer);
    });
}

// The entries are matched to the struct's fields by position. Some neighbours share a signature,
// such as getLatency, getClip and getControlCount, so swapping them would compile and call the
// wrong function. A new routine needs the same place here as in the struct.
const PlugInRoutineTable routineTable = {
    sizeof(PlugInRoutineTable),
    PLUGINLIB_ROUTINE_TABLE_VERSION,
    getGroupInfo,
    getTypeInfo,
    getGestalt,
    newInstance,
    deleteInstance,
    setSampleRate,
    render,
    getLatency,
    getClip,
    getControlCount,
    getControlInfo,
    getControlValue,
    setControlValue,
    getControlText,
    getChunkList,
    getChunkSize,
    getChunk,
    setChunk,
    compareChunk,
    idle,
    getViewRect,
    setViewPort,
    draw,
    mouse,
    chooseControl,
    setControlHighliteInfo,
    setCursor,
};

} // namespace

// C linkage gives the symbol a plain name that the host can look up. The table is constant, so it
// can be fetched before a group exists; until then loadedGroup refuses the calls that need one.
extern "C" const PlugInRoutineTable* pluginlibRoutineTable(void)
{
    return &routineTable;
}
