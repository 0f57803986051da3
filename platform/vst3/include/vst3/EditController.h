// Stand-in for the VST 3 SDK's edit controller and editor view: the controller that an editor
// reports its edits to, and the view base that holds a reference on it.
#pragma once

#include <vst3/CPluginView.h>
#include <vst3/FObject.h>

namespace Steinberg {
namespace Vst {

class EditorView;

// [UI thread] A controller with no parameters, no component handler and no view factory:
// the base operations have no effect. Subclasses override what they need.
class EditController : public FObject
{
public:
    EditController() = default;

    // An edit of parameter tag to a plain value. The base has nowhere to send it:
    // kResultFalse.
    virtual tresult performEdit(ParamID tag, ParamValue value);
    // The edit bracket; no effect, any tag, balanced or not: kResultFalse.
    virtual tresult beginEdit(ParamID tag);
    virtual tresult endEdit(ParamID tag);
    // An editor view of this controller opened or closed. Base: nothing.
    virtual void editorAttached(EditorView* editor);
    virtual void editorRemoved(EditorView* editor);
    // No view factory: null.
    virtual IPlugView* createView(FIDString name);

    // The knob mode every editor follows (a VSTGUI CKnobMode: 2 linear, else circular);
    // 0 until someone sets it.
    static int32 hostKnobMode;
};

// [UI thread] Holds a reference on its controller from construction to destruction and
// tells it when the view is attached to a window and removed from it.
class EditorView : public CPluginView
{
public:
    explicit EditorView(EditController* controller, ViewRect* size = nullptr);
    ~EditorView() override;

    EditController* getController() const { return controller; }
    void attachedToParent() override;
    void removedFromParent() override;

protected:
    EditController* controller;
};

} // namespace Vst
} // namespace Steinberg
