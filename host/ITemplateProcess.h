#pragma once

#include <cstdint>

// The effect process as the editor bridge sees it. Indices are 1-based host control indices,
// values signed 32-bit host control values (HostValueConversion.h); statuses are 0 for
// success or a negative library code. The bridge passes only indices of existing controls.
// [main thread] every operation, inside the host's critical section or from the editor's idle.
class ITemplateProcess
{
public:
    virtual ~ITemplateProcess() = default;

    // Sets a host control as an edit: through the host's automation when it runs one, else at
    // once (then the processors and the graphics follow before this returns).
    virtual int32_t SetControlValue(int32_t index, int32_t value) = 0;
    // The control's current value (0 for an invalid index); answers 0.
    virtual int32_t GetControlValue(int32_t index, int32_t* value) = 0;
    // The control's default value (for an invalid index the current-value answer); answers 0.
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t* value) = 0;
    // Hands the process an editor bridge (an ITemplateCustomUI), which it then owns.
    virtual void setEditor(void* editor) = 0;
    // Start and end of an edit gesture on a control, while the host runs its automation.
    virtual int32_t ProcessTouchControl(int32_t index) = 0;
    virtual int32_t ProcessReleaseControl(int32_t index) = 0;
    // Lets the process take pending host changes, then the host run pending events.
    virtual void ProcessDoIdle() = 0;
    // Always null: there is no module handle on this platform.
    virtual void* ProcessGetModuleHandle() = 0;
    // Makes the bundle's resource map current; answers the previous one.
    virtual int16_t ProcessUseResourceFile() = 0;
    virtual void ProcessRestoreResourceFile(int16_t previous) = 0;
    // Fills `out` with the processors' value block for `id`. For kPeakValuesId: the
    // Edition::kLevelBlockSize-byte block of PeakValues, one per processor, read and reset;
    // `out` must hold that many bytes. Any other id leaves `out` untouched.
    virtual void GetValueFromProcessor(int32_t id, void* out) = 0;
};
