#pragma once

#include "edition/EditionConstants.h"
#include "host/ITemplateCustomUI.h"
#include "host/ITemplateProcess.h"

#include "editor/PlugIn_PlugInController.h"

#include <bitset>
#include <cstdint>
#include <memory>

namespace Steinberg {
namespace Vst {
class PlugIn_View;
}
} // namespace Steinberg

// The editor bridge: the editor as the effect process sees it, and at the same time the edit
// controller of the editor view it owns. Host control values (1-based index, signed 32-bit)
// become plain values for the view, and the view's edits become host control changes.
// [main thread] every operation: the library's calls and the editor's own events come from
// the host's user-interface thread.
class CTemplateCustomUI : public ITemplateCustomUI, public Steinberg::Vst::PlugIn_PlugInController
{
public:
    // `process`: the ITemplateProcess served (not owned; it owns the bridge). Makes the view
    // and the level buffer; sets the editor's knob mode to linear. May allocate.
    explicit CTemplateCustomUI(void* process);
    // Closes the editor when it is still open (its idle timer must not outlive the bridge),
    // then releases the view.
    ~CTemplateCustomUI() override;
    CTemplateCustomUI(const CTemplateCustomUI&) = delete;
    CTemplateCustomUI& operator=(const CTemplateCustomUI&) = delete;

    // Opens the editor in `window` (a WindowRef) and pushes every host value into it: 1.
    int32_t Open(void* window, int16_t, int16_t) override;
    // Closes the editor when open: 0. A second Close does nothing.
    int32_t Close() override;
    // While open: parameter index - 1 gets the plain value of `value`. Answers 0.
    int32_t UpdateGraphicControl(int32_t index, int32_t value) override;
    // Reads (and so resets) the processors' peaks; while open, shows them.
    void Idle() override;
    // Paints the update rectangle (window content coordinates) of the editor into the host
    // window through a Core Graphics context; nothing while closed. Leaves the current port
    // and the graphics state stack as it found them.
    void Draw(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // The view's rectangle, 16-bit: (0, 0, 780, 380).
    void GetRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) override;
    // Nothing, and no output written.
    void SetRect(int16_t left, int16_t top, int16_t right, int16_t bottom) override;
    void SetControlHighlight(int32_t index, int16_t state, int16_t colour) override;
    void GetControlIndexFromPoint(int32_t x, int32_t y, int32_t* index) override;
    // The editor takes its clicks through its own view in the window: nothing, 0.
    int32_t MouseCommmand(int32_t x, int32_t y) override;

    // An edit of parameter `tag` (plain value) becomes host control tag + 1. Tags past the
    // edition's parameters are dropped; a refused change is reported on standard output, once
    // per control while the editor is open. Answers kResultOk.
    Steinberg::tresult performEdit(Steinberg::Vst::ParamID tag,
                                   Steinberg::Vst::ParamValue value) override;
    // The view was attached: every host control's current value to the view.
    void editorAttached(Steinberg::Vst::EditorView* editor) override;

    // For tests: the view, and whether the editor is open.
    Steinberg::Vst::PlugIn_View* getView() const { return view; }
    bool isOpen() const { return hostWindow != nullptr; }

private:
    struct ViewEdges
    {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    void* hostWindow = nullptr;
    ViewEdges cachedRect;
    Steinberg::Vst::PlugIn_View* view = nullptr; // one reference, ours
    ITemplateProcess* process;
    std::unique_ptr<unsigned char[]> hiddenBuf; // the level block, Edition::kLevelBlockSize
    std::bitset<Edition::kParameterCount> refusalReported; // since the editor opened
};

// A new bridge for `process` (the process's ITemplateProcess), owned by the caller.
ITemplateCustomUI* CreateCTemplateCustomUI(void* process);
