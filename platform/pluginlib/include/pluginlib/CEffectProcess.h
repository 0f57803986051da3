// Stand-in for the effect-process layers of the Digidesign Plug-In Library (not available
// here): a process of an effect type, with its channel counts and the library's control-state
// chunk, and the RTAS layer that renders audio.
#pragma once

#include "pluginlib/CProcess.h"
#include "pluginlib/FourCharCode.h"

#include <cstdint>

// The library's control-state chunk: every control's value, "Complete Controls State".
constexpr uint32_t kControlStateChunkID = pluginlib::fourCharCode("elck");

class CEffectProcess : public virtual CProcess
{
public:
    CEffectProcess();
    ~CEffectProcess() override;

    // Channel counts from the effect type's stem formats; 0 until the library has bound the
    // process to its type (before EffectInit).
    int32_t GetNumInputs() const { return inputs; }
    int32_t GetNumOutputs() const { return outputs; }
    // Called once while the instance is made, after the channel counts are known: every
    // control must exist when it returns. The base does nothing.
    virtual void EffectInit();
    // The cursor over the view; the base answers 0 (the host keeps its cursor).
    virtual int32_t DoSetCursor(EventRecord* event);

    // The control-state chunk 'elck'. Its size is 56 + the body, fixed on the first request;
    // GetChunk builds it afresh from the controls (kPlugInProcessFailed when the controls no
    // longer fit that size); SetChunk restores every control it finds an entry for, through
    // SetControlValue, and answers 0 even for a body it cannot read. Other IDs: as CProcess.
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;

private:
    friend struct pluginlib::InstanceBinding;

    int32_t inputs = 0;
    int32_t outputs = 0;
    int32_t controlStateSize = 0;
};

class CEffectProcessRTAS : public virtual CEffectProcess
{
public:
    CEffectProcessRTAS();
    ~CEffectProcessRTAS() override;

    // [audio thread] One block: `inputs` and `outputs` hold GetNumInputs() and
    // GetNumOutputs() non-null channel pointers to `frames` (> 0) floats each. No lock; must
    // not allocate.
    virtual void RenderAudio(float** inputs, float** outputs, int32_t frames) = 0;
};
