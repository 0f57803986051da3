// Stand-in internals of the Digidesign Plug-In Library (not available here): the record of
// one instance behind the host's opaque handle, and the library's side of a process.
#pragma once

#include "pluginlib/CEffectProcess.h"
#include "pluginlib/CPlugInView.h"
#include "pluginlib/RoutineTable.h"

#include <memory>

class CEffectType;

struct PlugInInstance
{
    PlugInInstance() = default;
    PlugInInstance(const PlugInInstance&) = delete;
    PlugInInstance& operator=(const PlugInInstance&) = delete;
    // The process goes first: its teardown may still reach into its host view.
    ~PlugInInstance()
    {
        process.reset();
        hostView.reset();
    }

    const CEffectType* type = nullptr;
    std::unique_ptr<CEffectProcess> process;
    std::unique_ptr<CPlugInView> hostView;
    // The real-time callback: set once the instance is complete.
    CEffectProcessRTAS* renderer = nullptr;
};

namespace pluginlib {

// What the routine table sets and reads in a process, out of the plug-in's sight.
struct InstanceBinding
{
    // Before EffectInit: the type, its channel counts, and the host's services.
    static void bind(CEffectProcess& process, const CEffectType& type,
                     const PlugInHostServices& services, void* hostCookie);
    static void setHostView(CProcess& process, CPlugInView* view);
    // A host change of control `index` (valid): stored, passed to the algorithm, then queued
    // as a token (token task) or passed to the graphics at once.
    static void hostChange(CProcess& process, int32_t index, int32_t value);
    // Reads and clears the process's clip flag.
    static bool takeClip(CProcess& process);
};

} // namespace pluginlib
