// Stand-in for VSTGUI 4.0's mouse observer: told by the frame about every view the pointer
// enters or leaves.
#pragma once

#include <vstgui/CGeometry.h>
#include <vstgui/VSTGUITypes.h>

namespace VSTGUI {

class CFrame;
class CView;

// [UI thread]
class IMouseObserver
{
public:
    virtual ~IMouseObserver() = default;
    // Every view that joins or leaves the chain of views under the pointer, containers
    // included; every observer hears of every view.
    virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
    virtual void onMouseExited(CView* view, CFrame* frame) = 0;
    // Asked before the frame dispatches a hover move or a press (frame coordinates); an
    // answer other than not handled ends the dispatch there.
    virtual CMouseEventResult onMouseMoved(CFrame*, const CPoint&, const CButtonState&)
    {
        return kMouseEventNotHandled;
    }
    virtual CMouseEventResult onMouseDown(CFrame*, const CPoint&, const CButtonState&)
    {
        return kMouseEventNotHandled;
    }
};

} // namespace VSTGUI
