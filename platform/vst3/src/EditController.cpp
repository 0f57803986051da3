// The edit controller and the editor view base.
#include <vst3/EditController.h>

namespace Steinberg {
namespace Vst {

// Gives a controller whose operations do nothing, and a view that keeps its controller alive and
// reports to it. The calls of attached and removed in the view base reach the controller through
// the two hooks.
int32 EditController::hostKnobMode = 0;

tresult EditController::performEdit(ParamID, ParamValue)
{
    return kResultFalse;
}

tresult EditController::beginEdit(ParamID)
{
    return kResultFalse;
}

tresult EditController::endEdit(ParamID)
{
    return kResultFalse;
}

void EditController::editorAttached(EditorView*) {}

void EditController::editorRemoved(EditorView*) {}

IPlugView* EditController::createView(FIDString)
{
    return nullptr;
}

EditorView::EditorView(EditController* controller, ViewRect* size)
    : CPluginView(size), controller(controller)
{
    if (controller) {
        controller->addRef();
    }
}

EditorView::~EditorView()
{
    // Gives back the reference the constructor took; the controller is deleted here if it was the
    // last one.
    if (controller) {
        controller->release();
    }
}

void EditorView::attachedToParent()
{
    // A view without a controller can still be attached; it just reports to nobody.
    if (controller) {
        controller->editorAttached(this);
    }
}

void EditorView::removedFromParent()
{
    if (controller) {
        controller->editorRemoved(this);
    }
}

} // namespace Vst
} // namespace Steinberg
