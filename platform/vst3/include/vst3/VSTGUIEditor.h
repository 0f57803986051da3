// Stand-in for the VST 3 SDK's VSTGUI editor: an editor view that builds a VSTGUI frame in
// its window (open and close, given by a subclass), is the frame's editor interface, and
// lets the frame idle on a run-loop timer of the Carbon stand-in while it is attached.
#pragma once

#include <vst3/EditController.h>

#include <vstgui/VSTGUIEditorInterface.h>

#include <carbon/Timer.h>

namespace Steinberg {
namespace Vst {

// [UI thread]
class VSTGUIEditor : public EditorView, public VSTGUI::VSTGUIEditorInterface
{
public:
    // controller is read as the EditController* it points to, exactly as given. The idle
    // timer is made at 100 ms and not started.
    explicit VSTGUIEditor(void* controller, ViewRect* size = nullptr);

    // Builds the frame in parent and answers true; false when it built nothing. The base
    // builds nothing.
    virtual bool open(void* parent);
    // Takes the frame down. The base has none.
    virtual void close();

    // The idle timer's interval; a running timer starts over with it.
    void setIdleRate(int32 millisec);
    int32 getIdleRate() const { return static_cast<int32>(idleTimer.getInterval()); }
    bool isIdleTimerRunning() const { return idleTimer.isRunning(); }

    // "HIView" only.
    tresult isPlatformTypeSupported(FIDString type) override;
    // An unsupported type answers kResultFalse and does nothing. Otherwise, in this order:
    // the idle timer starts (over); open(parent); when that answers true, the frame's size
    // becomes the view rectangle; the window is kept; the controller's editorAttached.
    tresult attached(void* parent, FIDString type) override;
    // In this order: the idle timer stops; close(); the window is cleared; the
    // controller's editorRemoved.
    tresult removed() override;

    // The frame's edit bracket goes to the controller; the knob mode is hostKnobMode.
    void beginEdit(VSTGUI::int32 index) override;
    void endEdit(VSTGUI::int32 index) override;
    VSTGUI::int32 getKnobMode() const override;

private:
    carbon::Timer idleTimer;
};

} // namespace Vst
} // namespace Steinberg
