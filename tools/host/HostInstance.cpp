/*
 * Drives one plug-in instance through the library's routine table, with the handle that the
 * constructor obtains and the destructor gives back. The critical section is a recursive mutex:
 * the plug-in can call back through requestSet while a routine runs under the lock, and methods
 * such as chunk can call chunkSize with it held. State travels as whole records, sized by
 * chunkSize and read by chunk; setChunk checks a record's header before the library sees it.
 * Rendering alone stays outside the lock.
 */
#include "HostInstance.h"

#include "FourCC.h"
#include "HostError.h"
#include "StateChunk.h"

#include "core/MicrophoneFile.h"

#include <pluginlib/SFicPlugInChunk.h>

#include <cstring>
#include <mutex>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

} // namespace

HostInstance::HostInstance(const LoadedPlugIn& plugIn, bool tokenTask)
    : plugIn(plugIn), table(plugIn.table())
{
    PlugInHostServices services{};
    services.hostHasTokenTask = tokenTask ? 1 : 0;
    services.noPlugInViews = 0;
    services.touch = touch;
    services.release = release;
    services.requestSet = requestSet;
    Guard guard(plugIn.criticalSection());
    // The this pointer goes along as the cookie that requestSet casts back. If the creation
    // throws, the destructor does not run, so deleteInstance is not called for it.
    LoadedPlugIn::check(table.newInstance(0, &services, this, &handle), "making an instance");
}

HostInstance::~HostInstance()
{
    Guard guard(plugIn.criticalSection());
    table.deleteInstance(handle);
}

int32_t HostInstance::touch(void*, int32_t)
{
    // Keeps no note of which control is held: every index gets the same answer.
    return 0;
}

int32_t HostInstance::release(void*, int32_t)
{
    return 0;
}

int32_t HostInstance::requestSet(void* cookie, int32_t index, int32_t value)
{
    // Called inside the plug-in's own routine, which holds the critical section already.
    auto* self = static_cast<HostInstance*>(cookie);
    Guard guard(self->plugIn.criticalSection());
    // The status goes back to the plug-in as it is; check could throw, and the exception would
    // then unwind through the library's own frames.
    return self->table.setControlValue(self->handle, index, value);
}

void HostInstance::setSampleRate(int32_t rate)
{
    Guard guard(plugIn.criticalSection());
    LoadedPlugIn::check(table.setSampleRate(handle, rate),
                        "setting the sample rate " + std::to_string(rate));
}

int32_t HostInstance::latency() const
{
    Guard guard(plugIn.criticalSection());
    int32_t samples = 0;
    LoadedPlugIn::check(table.getLatency(handle, &samples), "asking the latency");
    return samples;
}

int32_t HostInstance::controlCount() const
{
    Guard guard(plugIn.criticalSection());
    int32_t count = 0;
    LoadedPlugIn::check(table.getControlCount(handle, &count), "counting the controls");
    return count;
}

PlugInControlInfo HostInstance::controlInfo(int32_t index) const
{
    Guard guard(plugIn.criticalSection());
    PlugInControlInfo info{};
    LoadedPlugIn::check(table.getControlInfo(handle, index, &info),
                        "reading control " + std::to_string(index));
    return info;
}

int32_t HostInstance::findControl(const std::string& name) const
{
    // Indices start at 1, so 0 is free to mean not found. Of two controls with the same name the
    // lower index wins.
    const int32_t count = controlCount();
    for (int32_t index = 1; index <= count; ++index) {
        if (name == controlInfo(index).name) {
            return index;
        }
    }
    return 0;
}

int32_t HostInstance::controlValue(int32_t index) const
{
    Guard guard(plugIn.criticalSection());
    int32_t value = 0;
    LoadedPlugIn::check(table.getControlValue(handle, index, &value),
                        "reading control " + std::to_string(index));
    return value;
}

const std::vector<ControlDescription>& HostInstance::controls() const
{
    // An empty list is the mark for not made yet, so once filled it serves every later call and
    // the data file is not read again. In names, control 1 sits at position 0.
    if (descriptions.empty()) {
        std::vector<std::string> names;
        for (int32_t index = 1, count = controlCount(); index <= count; ++index) {
            names.push_back(controlInfo(index).name);
        }
        descriptions = describeControls(names, readMicrophoneModels(plugIn.directory() +
                                                                    "/Contents/Resources/" +
                                                                    kMicrophoneDataFileName));
    }
    return descriptions;
}

std::string HostInstance::infoCommand() const
{
    return "tessavine-host info \"" + plugIn.name() + "\"";
}

void HostInstance::setControlValue(int32_t index, int32_t value)
{
    Guard guard(plugIn.criticalSection());
    LoadedPlugIn::check(table.setControlValue(handle, index, value),
                        "setting control " + std::to_string(index));
}

bool HostInstance::takeClip()
{
    Guard guard(plugIn.criticalSection());
    int32_t clipped = 0;
    LoadedPlugIn::check(table.getClip(handle, &clipped), "polling the clip state");
    return clipped != 0;
}

void HostInstance::idle()
{
    Guard guard(plugIn.criticalSection());
    LoadedPlugIn::check(table.idle(handle), "idle");
}

Rect HostInstance::viewRect() const
{
    Guard guard(plugIn.criticalSection());
    Rect rect;
    LoadedPlugIn::check(table.getViewRect(handle, &rect), "asking the view's size");
    return rect;
}

void HostInstance::setViewPort(GrafPtr port)
{
    Guard guard(plugIn.criticalSection());
    LoadedPlugIn::check(table.setViewPort(handle, port),
                        port ? "opening the plug-in window" : "closing the plug-in window");
}

void HostInstance::draw(const Rect& update)
{
    Guard guard(plugIn.criticalSection());
    LoadedPlugIn::check(table.draw(handle, &update), "drawing the plug-in window");
}

std::vector<uint8_t> HostInstance::chunk(uint32_t chunkID) const
{
    Guard guard(plugIn.criticalSection());
    // The lock is held over both the size question and the read, so no other locked call can
    // change the chunk in between.
    const int32_t size = chunkSize(chunkID);
    std::vector<uint8_t> record(size_t(size), 0);
    LoadedPlugIn::check(table.getChunk(handle, chunkID, record.data(), size),
                        "reading chunk " + quotedFourCC(chunkID));
    SFicPlugInChunk header;
    // Copied out rather than cast in place, since the bytes of a vector cannot portably be read
    // through a struct pointer.
    std::memcpy(&header, record.data(), kChunkHeaderSize);
    // The size asked for is only room: with 600 bytes offered and 480 in fSize, the record ends up
    // 480 long. fSize counts the header too.
    record.resize(size_t(header.fSize)); // what the plug-in wrote
    return record;
}

void HostInstance::setChunk(const std::vector<uint8_t>& record)
{
    // Must come first: the memcpy below reads that many bytes whatever the record holds.
    if (record.size() < size_t(kChunkHeaderSize)) {
        throw HostError("a chunk record needs its " + std::to_string(kChunkHeaderSize) +
                        "-byte header");
    }
    SFicPlugInChunk header;
    std::memcpy(&header, record.data(), kChunkHeaderSize);
    // The library refuses another plug-in's record with a bare status and ignores a chunk ID it
    // does not know: both are told here in words, before anything is restored.
    if (header.fManufacturerID != plugIn.group().manufacturerID) {
        throw HostError("this state comes from manufacturer " +
                        quotedFourCC(header.fManufacturerID) + ", the plug-in's is " +
                        quotedFourCC(plugIn.group().manufacturerID));
    }
    if (header.fProductID != plugIn.type().productID) {
        throw HostError("this state belongs to " + quotedFourCC(header.fProductID) +
                        ", the plug-in is " + quotedFourCC(plugIn.type().productID));
    }
    Guard guard(plugIn.criticalSection());
    // Called only for its exception: an ID the plug-in lacks stops here, and the size itself is
    // not used.
    chunkSize(header.fChunkID);
    // The library loads nothing from such a control state and still answers success.
    if (header.fChunkID == kControlStateChunkID && !controlStateHasEntries(record)) {
        throw HostError("this control state holds no values: its body does not start with the "
                        "format word 01 01 01 01 or ends there");
    }
    LoadedPlugIn::check(
        table.setChunk(handle, header.fChunkID, record.data(), int32_t(record.size())),
        "restoring chunk " + quotedFourCC(header.fChunkID));
}

int32_t HostInstance::chunkSize(uint32_t chunkID) const
{
    Guard guard(plugIn.criticalSection());
    int32_t size = 0;
    const int32_t status = table.getChunkSize(handle, chunkID, &size);
    // Picked out before check so that an unknown ID gets a message naming it; other statuses go to
    // check as usual.
    if (status == kPlugInChunkRefused) {
        throw HostError("the plug-in has no chunk " + quotedFourCC(chunkID));
    }
    LoadedPlugIn::check(status, "asking the size of chunk " + quotedFourCC(chunkID));
    return size;
}

std::vector<PlugInChunkInfo> HostInstance::chunkList() const
{
    Guard guard(plugIn.criticalSection());
    int32_t count = 0;
    // Asked twice: a null array with room for 0 only yields the count, then the second call fills
    // an array of that length. The lock spans both, so the count still fits.
    LoadedPlugIn::check(table.getChunkList(handle, nullptr, 0, &count), "listing the chunks");
    std::vector<PlugInChunkInfo> chunks(static_cast<size_t>(count));
    LoadedPlugIn::check(table.getChunkList(handle, chunks.data(), count, &count),
                        "listing the chunks");
    return chunks;
}

void HostInstance::render(float** inputs, float** outputs, int32_t frames)
{
    const PlugInTypeInfo& type = plugIn.type();
    // No guard here, so the audio thread does not wait for a main-thread call. The counts come
    // from the type, so inputs must hold numInputs pointers and outputs numOutputs.
    LoadedPlugIn::check(
        table.render(handle, inputs, type.numInputs, outputs, type.numOutputs, frames),
        "rendering");
}
