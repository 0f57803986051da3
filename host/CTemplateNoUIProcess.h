#pragma once

#include "host/ITemplateCustomUI.h"
#include "host/ITemplateProcess.h"

class CTemplateNoUIView;

#include "pluginlib/CEffectProcess.h"
#include "pluginlib/CPlugInView.h"

#include <cstdint>

// The host-facing process base that both editions share: it defines the host controls, offers
// the editor bridge the ITemplateProcess operations (forwarded to the library's handling of
// the process), owns the bridge, builds the host view and opens and closes the editor in the
// host's window as the port comes and goes. The edition's RTAS process derives from it and supplies
// GetValueFromProcessor.
//
// Statuses: 0 for success, else the library's code (pluginlib/Status.h).
// [main thread] everything, inside the host's critical section or from the editor's idle.
class CTemplateNoUIProcess : public virtual CEffectProcess, private ITemplateProcess
{
public:
    CTemplateNoUIProcess();
    // Detaches the bridge from the host view (which the library deletes after the process),
    // then deletes it.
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

    // --- Window (the library's view roads) ---------------------------------------------
    // The editor's size: top 0, left 0, bottom 380, right 780. Makes the bridge if needed.
    void GetViewRect(Rect* rect) override;
    // The host view: a no-resource view of the editor's size holding one disabled
    // "NoUIView" that forwards drawing to the bridge. Any failure is caught: the bridge is
    // deleted and null returned (the library then fails the instance). May allocate.
    CPlugInView* CreateCPlugInView() override;
    // A port opens the editor in the port's window and enables the "NoUIView"; null closes
    // it and disables the view. Without a bridge only the port is kept.
    void SetViewPort(GrafPtr port) override;
    // The library's pending host changes (becoming UpdateControlGraphic), then the bridge's
    // idle: the levels reach the editor.
    void DoTokenIdle() override;
    // The bridge's answer; 0 without a bridge.
    int32_t UpdateControlGraphic(int32_t index, int32_t value) override;
    // Index 1 to the library, 2 to the bridge, others ignored; 0 but for the library's answer.
    int32_t SetControlHighliteInfo(int32_t index, int16_t state, int16_t colour) override;
    // No control lies under any point: index 0, answer 0.
    int32_t ChooseControl(Point where, int32_t* index) override;
    // The host keeps its cursor: 0.
    int32_t DoSetCursor(EventRecord* event) override;

    // For tests: the bridge (null before the first window call).
    ITemplateCustomUI* getEditor() const { return editor; }

private:
    void makeEditor();

    ITemplateCustomUI* editor = nullptr;   // owned; the bridge arrives with the first window call
    GrafPtr viewPort = nullptr;            // the port last given
    Rect viewRect;                         // the editor's size, from the bridge
    CTemplateNoUIView* noUIView = nullptr; // inside the host view; the library owns both
};
