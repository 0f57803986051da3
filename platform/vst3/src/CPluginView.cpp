// The plug-in view base.
#include <vst3/CPluginView.h>

namespace Steinberg {

// Holds the rectangle, window and plug frame of a view, and turns attaching and removing into
// calls of two hooks that subclasses override.
CPluginView::CPluginView(const ViewRect* r)
{
    if (r) {
        rect = *r;
    }
}

tresult CPluginView::isPlatformTypeSupported(FIDString)
{
    return kResultFalse;
}

tresult CPluginView::attached(void* parent, FIDString)
{
    // Stored before the hook runs, so attachedToParent can already read the window.
    systemWindow = parent;
    attachedToParent();
    return kResultOk;
}

tresult CPluginView::removed()
{
    systemWindow = nullptr;
    // The window is already null when this hook runs.
    removedFromParent();
    return kResultOk;
}

tresult CPluginView::getSize(ViewRect* size)
{
    if (size == nullptr) {
        return kResultFalse;
    }
    *size = rect;
    return kResultOk;
}

tresult CPluginView::setFrame(IPlugFrame* frame)
{
    plugFrame = frame;
    return kResultOk;
}

tresult CPluginView::canResize()
{
    return kResultFalse;
}

} // namespace Steinberg
