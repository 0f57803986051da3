#pragma once

#include "ControlCatalog.h"
#include "LoadedPlugIn.h"

#include <cstdint>
#include <string>
#include <vector>

// One instance of the plug-in's effect type, driven as a host drives it. With the automation
// service (token task) the host answers every request of the plug-in to set a control at
// once, from inside the request, as a host change; without it the library stores the
// plug-in's edits itself. The instance has its plug-in view, which the host can give a
// window's port and have drawn.
//
// Every call but `render` takes the host's critical section; failures throw HostError.
class HostInstance
{
public:
    HostInstance(const LoadedPlugIn& plugIn, bool tokenTask);
    ~HostInstance();
    HostInstance(const HostInstance&) = delete;
    HostInstance& operator=(const HostInstance&) = delete;

    void setSampleRate(int32_t rate);
    // The latency the plug-in reports, in samples.
    int32_t latency() const;

    // Controls: 1-based indices, signed 32-bit host values.
    int32_t controlCount() const;
    PlugInControlInfo controlInfo(int32_t index) const;
    // The index of the control with that exact name, or 0.
    int32_t findControl(const std::string& name) const;
    int32_t controlValue(int32_t index) const;
    // The controls in plain terms, the models named from the bundle's own data file.
    const std::vector<ControlDescription>& controls() const;
    // "tessavine-host info BUNDLE", for messages that point to the list of controls.
    std::string infoCommand() const;
    // A host change: automation, the host's own control, or its answer to a request.
    void setControlValue(int32_t index, int32_t value);

    // The process's meter poll, then its clip flag, read and cleared.
    bool takeClip();
    // Host idle: the plug-in takes its pending tokens.
    void idle();

    // Window: the size of the plug-in's view (port coordinates), the port of the window it
    // opens its editor in (null closes it), and a drawing of an update rectangle.
    Rect viewRect() const;
    void setViewPort(GrafPtr port);
    void draw(const Rect& update);

    // The size the plug-in gives for chunk `chunkID`; throws HostError("the plug-in has no
    // chunk ...") for an ID it does not know.
    int32_t chunkSize(uint32_t chunkID) const;
    // A whole chunk record (header and body) as the library gives it.
    std::vector<uint8_t> chunk(uint32_t chunkID) const;
    // Hands a stored record to the plug-in under the chunk ID its header names, once it is
    // known to be this plug-in's (manufacturer and product), a chunk the plug-in has, and,
    // for a control state, one the library restores values from.
    void setChunk(const std::vector<uint8_t>& record);
    // The chunks the plug-in announces.
    std::vector<PlugInChunkInfo> chunkList() const;

    // [audio thread] One block: one channel pointer per input and output, `frames` samples
    // each. Takes no lock.
    void render(float** inputs, float** outputs, int32_t frames);

private:
    static int32_t touch(void* cookie, int32_t index);
    static int32_t release(void* cookie, int32_t index);
    static int32_t requestSet(void* cookie, int32_t index, int32_t value);

    const LoadedPlugIn& plugIn;
    const PlugInRoutineTable& table;
    PlugInInstance* handle = nullptr;
    mutable std::vector<ControlDescription> descriptions; // made on first use
};
