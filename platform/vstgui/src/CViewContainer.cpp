// Containers: children in stacking order, drawing and the standard mouse handling.
#include <vstgui/CBitmap.h>
#include <vstgui/CDrawContext.h>
#include <vstgui/CFrame.h>
#include <vstgui/CViewContainer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VSTGUI {

// The frame argument is not used; the frame is found through the parent links. setBackground takes
// the container's reference to the bitmap.
CViewContainer::CViewContainer(const CRect& size, CFrame*, CBitmap* background) : CView(size)
{
    if (background) {
        setBackground(background);
    }
}

CViewContainer::~CViewContainer()
{
    // Forgets the children as well as unlinking them: the container holds a reference to each one
    // it still has.
    removeAll(true);
}

bool CViewContainer::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CViewContainer") == 0 || CView::isTypeOf(s);
}

// Takes over the caller's reference, as there is no remember here; removeView with withForget
// gives it up. A refused view stays the caller's.
bool CViewContainer::addView(CView* view)
{
    if (view == nullptr || view->parentView != nullptr || view == this) {
        std::fprintf(stderr, "vstgui stand-in: addView refused %s\n",
                     view == nullptr ? "a null view" : "a view that is already in a container");
        return false;
    }
    // The end of the list is the top of the stack: drawn last, offered the mouse first.
    children.push_back(view);
    // The parent must be set before invalid(), which finds the frame and the offset through it.
    view->parentView = this;
    view->invalid();
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end()) {
        return false;
    }
    // Invalidating and telling the frame both come before the unlinking below, since without its
    // parent the view could no longer reach the frame.
    view->invalid();
    if (CFrame* frame = getFrame()) {
        frame->onViewRemoved(view);
    }
    // Otherwise later moves and the release would still be sent to a view that has left, or is
    // already destroyed.
    if (mouseDownView == view) {
        mouseDownView = nullptr;
    }
    children.erase(it);
    view->parentView = nullptr;
    // Comes last because forget may destroy the view. Without withForget the reference passes back
    // to the caller.
    if (withForget) {
        view->forget();
    }
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    // removeView erases the front child on each pass, so the loop ends with an empty list.
    while (!children.empty()) {
        removeView(children.front(), withForget);
    }
    return true;
}

bool CViewContainer::isChild(const CView* view) const
{
    return std::find(children.begin(), children.end(), view) != children.end();
}

CView* CViewContainer::getView(int32 index) const
{
    return index >= 0 && index < getNbViews() ? children[static_cast<size_t>(index)] : nullptr;
}

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, size);
}

// updateRect is in the parent's coordinates, like size. An update that misses the container draws
// nothing and leaves the dirty flag as it was.
void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect area = size;
    area.bound(updateRect);
    if (area.isEmpty()) {
        return;
    }
    // Colour first, then bitmap, then children, so that each covers the one before. Both
    // backgrounds are placed by the full size, not by the part to update.
    if (!transparent && backgroundColor.alpha != 0) {
        context->setFillColor(backgroundColor);
        context->drawRect(size, kDrawFilled);
    }
    if (background) {
        background->draw(context, size);
    }
    context->saveState();
    // The clip is set while the context still has the parent's coordinates; then the origin moves
    // to the container's corner. The area moves the opposite way: with left at 100, a span of 120
    // to 150 reaches the children as 20 to 50.
    context->clipRect(area);
    context->translate(size.left, size.top);
    drawChildren(context, area.offset(-size.left, -size.top));
    context->restoreState();
    setDirty(false);
}

void CViewContainer::drawChildren(CDrawContext* context, const CRect& update)
{
    // The frame's modal view is passed over below even when it is a child here.
    const CFrame* frame = getFrame();
    const CView* modal = frame ? frame->getModalView() : nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        CView* child = children[i];
        if (!child->isVisible() || child == modal) {
            continue;
        }
        CRect r = child->getViewSize();
        r.bound(update);
        if (r.isEmpty()) {
            continue;
        }
        // Each child starts from the state here and leaves nothing behind for the next.
        context->saveState();
        context->clipRect(r);
        child->drawRect(context, r);
        context->restoreState();
        child->setDirty(false);
    }
}

// Searches from the top of the stack, so the topmost of overlapping views wins. The point is
// already in the children's coordinates; the mouse handlers below instead take the parent's and
// subtract the corner.
CView* CViewContainer::getViewAt(const CPoint& where) const
{
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CView* v = *it;
        if (v->isVisible() && v->getMouseEnabled() && v->getMouseableArea().pointInside(where)) {
            return v;
        }
    }
    return nullptr;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // A new press starts without a capture, so one left from a press that got no release cannot
    // receive its moves.
    mouseDownView = nullptr;
    const CPoint local(where.x - size.left, where.y - size.top);
    // Copied: a child's handler may add views.
    const std::vector<CView*> stack = children;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        CView* v = *it;
        if (!(v->isVisible() && v->getMouseEnabled() && v->getMouseableArea().pointInside(local))) {
            continue;
        }
        // The focus follows the press as it is offered: a view that declines it and passes it
        // on (a closed selector over the clip LEDs) gives the focus up to the one below.
        if (v->wantsFocus()) {
            if (CFrame* frame = getFrame()) {
                frame->setFocusView(v);
            }
        }
        // A fresh copy for each view, because the handler takes the point by reference and may
        // change it before declining.
        CPoint p = local;
        const CMouseEventResult result = v->onMouseDown(p, buttons);
        if (result == kMouseEventNotHandled) {
            continue;
        }
        // Captures the view for the moves and release to come. Any other result than
        // kMouseEventHandled ends the search without a capture, and isChild covers a handler that
        // removed its own view.
        if (result == kMouseEventHandled && isChild(v)) {
            mouseDownView = v;
        }
        return result;
    }
    return kMouseEventNotHandled;
}

// Goes to the view that took the press without testing its area, so a drag continues when the
// pointer leaves it.
CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (mouseDownView == nullptr) {
        return kMouseEventNotHandled;
    }
    CPoint local(where.x - size.left, where.y - size.top);
    return mouseDownView->onMouseMoved(local, buttons);
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (mouseDownView == nullptr) {
        return kMouseEventNotHandled;
    }
    CView* v = mouseDownView;
    // Cleared before the call, so the handler already finds the gesture over, and may remove the
    // view or start another press.
    mouseDownView = nullptr;
    CPoint local(where.x - size.left, where.y - size.top);
    return v->onMouseUp(local, buttons);
}

// Unlike moves, the wheel ignores the capture: the views under the pointer are asked from the top
// down until one returns true.
bool CViewContainer::onWheel(const CPoint& where, const float& distance,
                             const CButtonState& buttons)
{
    const CPoint local(where.x - size.left, where.y - size.top);
    const std::vector<CView*> stack = children;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        CView* v = *it;
        if (v->isVisible() && v->getMouseEnabled() && v->getMouseableArea().pointInside(local) &&
            v->onWheel(local, distance, buttons)) {
            return true;
        }
    }
    return false;
}

} // namespace VSTGUI
