// Stand-in for the process layer of the Digidesign Plug-In Library (not available here): one
// plug-in instance as the host sees it: controls, automation, views, chunks, rate, latency.
//
//   CProcess (virtual base) <- CEffectProcess (virtual base) <- CEffectProcessRTAS
//
// Control indices are 1-based, in the order the controls were added; values are signed 32-bit
// host values. Statuses: 0 for success, negative codes from pluginlib/Status.h.
// [main thread] Everything here runs inside the host's critical section unless it says
// otherwise.
#pragma once

#include "pluginlib/CPluginControl.h"
#include "pluginlib/RoutineTable.h"
#include "pluginlib/SFicPlugInChunk.h"

#include <carbon/MacTypes.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CPlugInView;

namespace pluginlib {
struct InstanceBinding;
}

class CProcess
{
public:
    CProcess();
    // The library deletes processes through this (as CEffectProcess*), before their host view.
    virtual ~CProcess();

    // --- Controls -----------------------------------------------------------------------
    // An edit by the plug-in (its editor, a restored state). With the host's token task: touch,
    // request the value from the host, release; the host's answer comes back as a host change,
    // from inside the request or later; the first non-zero host status is the answer. Without
    // it: stores the value, calls UpdateControlValueInAlgorithm, then UpdateControlGraphic, and
    // answers 0. An invalid index answers kPlugInInvalidIndex.
    virtual int32_t SetControlValue(int32_t index, int32_t value);
    // The current value; an invalid index gives 0. Answers 0 (kPlugInBadArgument for null).
    virtual int32_t GetControlValue(int32_t index, int32_t* value);
    // The default value; an invalid index gives the current-value answer, 0.
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t* value);
    // Start and end of an edit gesture: forwarded to the host's token task when there is one
    // (kPlugInInvalidIndex for an invalid index), else 0 with no effect.
    int32_t TouchControl(int32_t index);
    int32_t ReleaseControl(int32_t index);

    // Takes ownership; the control's index is the number of controls added before it, plus 1.
    // Null throws CDAEError(kPlugInBadArgument).
    void AddControl(CPluginControl* control);
    // The control at `index`; an invalid index throws CDAEError(kPlugInInvalidIndex).
    CPluginControl* GetControl(int32_t index);
    // [library] The number of controls added.
    int32_t numControls() const { return int32_t(controls.size()); }

    // Called after the library stored a new value in control `index` (always valid), whatever
    // the source: host, automation, restore, edit. The base does nothing.
    virtual void UpdateControlValueInAlgorithm(int32_t index);
    // Called with a control's new value: from DoTokenIdle after a host change, or at once
    // from SetControlValue without the token task. The answer is ignored; the base answers 0.
    virtual int32_t UpdateControlGraphic(int32_t index, int32_t value);

    // --- Idle -----------------------------------------------------------------------------
    // Calls DoTokenIdle. `event` may be null.
    void DoIdle(EventRecord* event = nullptr);
    // Takes the host's pending tokens, in the order they came: each host change queued since
    // the last idle becomes one UpdateControlGraphic(index, value). Tokens queued meanwhile
    // wait for the next idle.
    virtual void DoTokenIdle();

    // --- Views ----------------------------------------------------------------------------
    // The size of the process's contents. The base has no contents: an empty rectangle.
    virtual void GetViewRect(Rect* rect);
    // The host's drawing port (null: the window closed). The base hands it to the host view.
    virtual void SetViewPort(GrafPtr port);
    // The base answers 0: the host view holds no per-control views.
    virtual int32_t SetControlHighliteInfo(int32_t index, int16_t state, int16_t colour);
    // The control under `where`: the base reports 0 (none) and answers 0.
    virtual int32_t ChooseControl(Point where, int32_t* index);
    // Called once while the instance is made, unless the host shows no plug-in views; the
    // library owns the result. Null fails the instance. The base cannot build a view from
    // resources here: it says so and throws CDAEError(kPlugInNotSupported).
    virtual CPlugInView* CreateCPlugInView();

    // --- Audio, meters, latency -----------------------------------------------------------
    // The host's rate (> 0, samples per second). The base keeps it and answers 0.
    virtual int32_t SetSampleRate(int32_t rate);
    // Polled by the library before it reads the clip flag. This library declares no meters,
    // so both arrays are null. The base does nothing.
    virtual void GetMetersFromDSPorRTAS(int32_t* values, bool* clipped);
    // The latency the host compensates. The base reports GetDelaySamples().
    virtual int32_t GetDelaySamplesLong(int32_t* samples);
    // The 16-bit latency query; the base answers 0.
    virtual int16_t GetDelaySamples();
    // Sets the process's clip flag; the library reads and clears it when the host asks.
    void setClipped() { clipped.store(true, std::memory_order_relaxed); }

    // --- Chunks ---------------------------------------------------------------------------
    // The base knows no chunk: size and contents answer kPlugInChunkRefused; SetChunk ignores
    // the record and answers 0. `chunk` holds at least chunk->fSize bytes (56 or more).
    virtual int32_t GetChunkSize(uint32_t chunkID, int32_t* size);
    virtual int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk);
    virtual int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk);

protected:
    // The last rate SetSampleRate kept; 0 before.
    int32_t sampleRate() const { return rate; }

private:
    friend struct pluginlib::InstanceBinding;

    struct Token
    {
        int32_t index;
        int32_t value;
    };

    bool validIndex(int32_t index) const { return index >= 1 && index <= numControls(); }

    std::vector<std::unique_ptr<CPluginControl>> controls;
    PlugInHostServices services{};
    void* hostCookie = nullptr;
    std::vector<Token> pendingTokens;
    CPlugInView* hostView = nullptr;
    std::atomic<bool> clipped{false};
    int32_t rate = 0;
};
