// Stand-in internals of the Digidesign Plug-In Library (not available here): the library's
// side of a process.
#include "Instance.h"

#include "pluginlib/CEffectType.h"

namespace pluginlib {

void InstanceBinding::bind(CEffectProcess& process, const CEffectType& type,
                           const PlugInHostServices& services, void* hostCookie)
{
    process.inputs = type.numInputs();
    process.outputs = type.numOutputs();
    // The services are copied, so the host's own struct need not outlive the call.
    process.services = services;
    process.hostCookie = hostCookie;
}

void InstanceBinding::setHostView(CProcess& process, CPlugInView* view)
{
    process.hostView = view;
}

void InstanceBinding::hostChange(CProcess& process, int32_t index, int32_t value)
{
    CPluginControl& control = *process.GetControl(index);
    // The value is read back from the control below, so the token or the graphics get what the
    // control holds after SetValue, not the host's raw argument.
    control.SetValue(value);
    process.UpdateControlValueInAlgorithm(index);
    if (process.services.hostHasTokenTask)
        process.pendingTokens.push_back(CProcess::Token{index, control.GetValue()});
    else
        process.UpdateControlGraphic(index, control.GetValue());
}

bool InstanceBinding::takeClip(CProcess& process)
{
    // Reading and clearing in one atomic step keeps a clip that another thread flags between the
    // two from being lost. The relaxed order orders no other data.
    return process.clipped.exchange(false, std::memory_order_relaxed);
}

} // namespace pluginlib
