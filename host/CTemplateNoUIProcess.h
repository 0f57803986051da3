#pragma once

#include "host/ITemplateCustomUI.h"
#include "host/ITemplateProcess.h"

#include "pluginlib/CEffectProcess.h"

#include <cstdint>

// The host-facing process base that both editions share: it defines the host controls, offers
// the editor bridge the ITemplateProcess operations (forwarded to the library's handling of
// the process) and owns the bridge. The edition's RTAS process derives from it and supplies
// GetValueFromProcessor.
//
// Statuses: 0 for success, else the library's code (pluginlib/Status.h).
// [main thread] everything, inside the host's critical section or from the editor's idle.
class CTemplateNoUIProcess : public virtual CEffectProcess, private ITemplateProcess
{
public:
    CTemplateNoUIProcess();
    // Deletes the editor bridge.
    ~CTemplateNoUIProcess() override;
    CTemplateNoUIProcess(const CTemplateNoUIProcess&) = delete;
    CTemplateNoUIProcess& operator=(const CTemplateNoUIProcess&) = delete;

    // ITemplateProcess, and for the first three also the library's own entries.
    int32_t SetControlValue(int32_t index, int32_t value) override;
    int32_t GetControlValue(int32_t index, int32_t* value) override;
    int32_t GetControlDefaultValue(int32_t index, int32_t* value) override;
    // Takes ownership of `editor` (an ITemplateCustomUI); a previous bridge is deleted.
    void setEditor(void* editor) override;
    int32_t ProcessTouchControl(int32_t index) override;
    int32_t ProcessReleaseControl(int32_t index) override;
    void ProcessDoIdle() override;
    void* ProcessGetModuleHandle() override;
    int16_t ProcessUseResourceFile() override;
    void ProcessRestoreResourceFile(int16_t previous) override;

    // Called once by the library while it makes the instance: defines one linear-gain host
    // control per parameter 0 .. Edition::kControlCount - 1 (host index = parameter + 1),
    // with the parameter table's name, range, step and default as host values. May allocate;
    // a failure throws and the library fails the instance.
    void EffectInit() override;

private:
    ITemplateCustomUI* editor = nullptr; // owned; the bridge arrives with the editor
};
