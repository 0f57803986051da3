// Stand-in for VSTGUI 4.0's editor interface: what the frame asks of the editor that owns it.
#pragma once

#include <vstgui/VSTGUITypes.h>

namespace VSTGUI {

class CFrame;

// [UI thread]
class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual CFrame* getFrame() const { return frame; }
    // The edit bracket of the control with this tag; called unbalanced too. Base: nothing.
    virtual void beginEdit(int32 index) { (void)index; }
    virtual void endEdit(int32 index) { (void)index; }
    // A CKnobMode; the base answers linear.
    virtual int32 getKnobMode() const { return kLinearMode; }

protected:
    // The editor's frame while its window is open; set and cleared by the editor.
    CFrame* frame = nullptr;
};

} // namespace VSTGUI
