// Stand-in for the VST 3 SDK's plug-in view base: the view rectangle, the system window it is
// attached to and the host's plug frame.
#pragma once

#include <vst3/FObject.h>
#include <vst3/IPlugView.h>

namespace Steinberg {

// [UI thread]
class CPluginView : public FObject, public IPlugView
{
public:
    explicit CPluginView(const ViewRect* rect = nullptr);

    // The base supports no platform type.
    tresult isPlatformTypeSupported(FIDString type) override;
    // Keeps parent as the system window, then attachedToParent. kResultOk.
    tresult attached(void* parent, FIDString type) override;
    // Clears the system window, then removedFromParent. kResultOk.
    tresult removed() override;
    // Copies the rectangle; kResultFalse for null.
    tresult getSize(ViewRect* size) override;
    // Stores the plug frame (null for none). kResultOk.
    tresult setFrame(IPlugFrame* frame) override;
    // The base has a fixed size: kResultFalse.
    tresult canResize() override;

    const ViewRect& getRect() const { return rect; }
    void setRect(const ViewRect& r) { rect = r; }
    void* getSystemWindow() const { return systemWindow; }
    IPlugFrame* getPlugFrame() const { return plugFrame; }

    virtual void attachedToParent() {}
    virtual void removedFromParent() {}

protected:
    ViewRect rect;
    void* systemWindow = nullptr;
    IPlugFrame* plugFrame = nullptr;
};

} // namespace Steinberg
