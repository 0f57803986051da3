// The VSTGUI editor: attach and remove, idle timer, editor interface.
#include <vst3/VSTGUIEditor.h>

#include <vstgui/CFrame.h>

#include <cstdio>
#include <cstring>

namespace Steinberg {
namespace Vst {

// Runs an editor's life in a window: attaching starts the idle timer and opens the frame, and
// removing undoes both before the controller hears of it. In between, the timer lets the frame
// idle, and the frame's edits pass to the controller.
VSTGUIEditor::VSTGUIEditor(void* controller, ViewRect* size)
    : EditorView(static_cast<EditController*>(controller), size), idleTimer(100, [this] {
          // The timer can run with no frame, as when open built nothing.
          if (frame) {
              frame->idle();
          }
      })
{}

bool VSTGUIEditor::open(void*)
{
    return false;
}

void VSTGUIEditor::close() {}

void VSTGUIEditor::setIdleRate(int32 millisec)
{
    // Zero or less becomes 0; a plain cast would turn -1 into 4294967295 ms.
    idleTimer.setInterval(millisec > 0 ? static_cast<uint32>(millisec) : 0);
}

tresult VSTGUIEditor::isPlatformTypeSupported(FIDString type)
{
    return type && std::strcmp(type, kPlatformTypeHIView) == 0 ? kResultTrue : kResultFalse;
}

tresult VSTGUIEditor::attached(void* parent, FIDString type)
{
    if (isPlatformTypeSupported(type) != kResultTrue) {
        return kResultFalse;
    }
    idleTimer.start();
    if (open(parent) && frame) {
        const VSTGUI::CRect& r = frame->getViewSize();
        rect = ViewRect(0, 0, static_cast<int32>(r.getWidth()), static_cast<int32>(r.getHeight()));
        if (plugFrame) {
            std::fprintf(stderr, "vst3 stand-in: cannot ask a plug frame to resize the view\n");
        }
    }
    // Reached even when open answers false, so the view then counts as attached and keeps its old
    // rectangle.
    return CPluginView::attached(parent, type);
}

tresult VSTGUIEditor::removed()
{
    idleTimer.stop();
    // Runs while systemWindow is still set, since the base clears it afterwards.
    close();
    return CPluginView::removed();
}

void VSTGUIEditor::beginEdit(VSTGUI::int32 index)
{
    if (controller) {
        controller->beginEdit(static_cast<ParamID>(index));
    }
}

void VSTGUIEditor::endEdit(VSTGUI::int32 index)
{
    if (controller) {
        controller->endEdit(static_cast<ParamID>(index));
    }
}

VSTGUI::int32 VSTGUIEditor::getKnobMode() const
{
    return EditController::hostKnobMode;
}

} // namespace Vst
} // namespace Steinberg
