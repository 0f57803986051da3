// The frame: input dispatch, the chain of views under the pointer, repaint from the root.
#include <vstgui/CBitmap.h>
#include <vstgui/CDrawContext.h>
#include <vstgui/CFrame.h>
#include <vstgui/IMouseObserver.h>
#include <vstgui/VSTGUIEditorInterface.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace VSTGUI {

// Ties a tree of views to a window. Window events enter through the window... methods, become
// points and button states, and go to the modal view, the observers or the views under the
// pointer, depending on the state of the input. That state is the chain of views under the
// pointer, the focus view, the modal view and the view holding the mouse, and it has to be cleaned
// whenever views leave. Repainting runs the other way: dirty views invalidate areas of the window,
// which later calls back with a paint that is drawn from the root.
CFrame::CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor)
    : CViewContainer(size), systemWindow(systemWindow),
      window(carbon::Window::fromRef(static_cast<WindowRef>(systemWindow))), editor(editor)
{
    backgroundColor = kBlackCColor;
    if (window) {
        if (window->getContent()) {
            std::fprintf(stderr, "vstgui stand-in: a new frame replaces the view of its window\n");
        }
        window->setContent(this);
        invalid();
    }
}

CFrame::~CFrame()
{
    // The children go while the frame is whole: their destructors may still call it.
    dropInputState();
    removeAll(true);
    detachWindow();
}

bool CFrame::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CFrame") == 0 || CViewContainer::isTypeOf(s);
}

void CFrame::close()
{
    dropInputState();
    removeAll(true);
    detachWindow();
    // Comes last because giving up this reference may destroy the frame.
    forget();
}

void CFrame::dropInputState()
{
    // The chain is emptied silently: no view or observer gets an exit call for it.
    overChain.clear();
    focusView = nullptr;
    modalView = nullptr;
    mouseDownView = nullptr;
}

void CFrame::detachWindow()
{
    // Another frame may have taken over the window meanwhile, and its content must then stay in
    // place.
    if (window && window->getContent() == this) {
        window->setContent(nullptr);
    }
    window = nullptr;
}

int32 CFrame::getKnobMode() const
{
    return editor ? editor->getKnobMode() : kLinearMode;
}

void CFrame::beginEdit(int32 tag)
{
    if (editor) {
        editor->beginEdit(tag);
    }
}

void CFrame::endEdit(int32 tag)
{
    if (editor) {
        editor->endEdit(tag);
    }
}

void CFrame::registerMouseObserver(IMouseObserver* observer)
{
    // Registering twice has no effect, so an observer is not called twice for one event.
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void CFrame::unregisterMouseObserver(IMouseObserver* observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void CFrame::invalidRect(const CRect& r)
{
    if (window) {
        // The rectangle arrives in the frame's own coordinates; the window needs it moved by the
        // frame's position.
        CRect w = r;
        w.offset(size.left, size.top);
        window->invalidate(w.left, w.top, w.right, w.bottom);
    }
}

void CFrame::invalid()
{
    invalidRect(CRect(0, 0, size.getWidth(), size.getHeight()));
}

void CFrame::draw(CDrawContext* context)
{
    drawRect(context, CRect(0, 0, size.getWidth(), size.getHeight()));
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect area(0, 0, size.getWidth(), size.getHeight());
    area.bound(updateRect);
    if (area.isEmpty()) {
        return;
    }
    // A view marked dirty is invalidated only at the next idle, and drawing clears its mark: a
    // paint that comes first and covers part of it would leave the rest of it stale for good.
    idle();
    cairo_t* cr = context->getCairo();
    context->saveState();
    context->clipRect(area);
    // Replace, not blend: painting from here must leave nothing of the old pixels, or
    // transparent views would pile up their old looks.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, backgroundColor.red / 255.0, backgroundColor.green / 255.0,
                          backgroundColor.blue / 255.0, backgroundColor.alpha / 255.0);
    cairo_rectangle(cr, area.left, area.top, area.getWidth(), area.getHeight());
    cairo_fill(cr);
    cairo_restore(cr);
    if (background) {
        background->draw(context, CRect(0, 0, size.getWidth(), size.getHeight()));
    }
    drawChildren(context, area);
    // Painted after the children so that it covers them. It draws in its parent's coordinates: for
    // a parent at (50, 20) in the frame, the context moves by that much and the update area is
    // moved back by the same amount.
    if (modalView && modalView->isVisible()) {
        const CPoint origin = modalView->parentToFrame(CPoint(0, 0));
        context->saveState();
        context->translate(origin.x, origin.y);
        modalView->drawRect(context, CRect(area).offset(-origin.x, -origin.y));
        context->restoreState();
        modalView->setDirty(false);
    }
    context->restoreState();
    setDirty(false);
    // Only a paint onto the window's own surface settles the window's pending area. Drawing the
    // frame into some other target leaves the window still due for repainting.
    if (window && cairo_get_target(cr) == window->surface()) {
        CRect w = area;
        w.offset(size.left, size.top);
        window->validate(w.left, w.top, w.right, w.bottom);
    }
}

void CFrame::idle()
{
    // Invalidating the whole frame already covers its children, so the search through them is
    // skipped.
    if (isDirty()) {
        invalid();
        return;
    }
    invalidateDirty(this);
}

void CFrame::invalidateDirty(CViewContainer* container)
{
    for (int32 i = 0; i < container->getNbViews(); ++i) {
        CView* v = container->getView(i);
        // A hidden view is passed over with everything inside it and keeps its dirty mark.
        if (!v->isVisible()) {
            continue;
        }
        if (v->isDirty()) {
            v->invalid();
        } else if (auto* sub = dynamic_cast<CViewContainer*>(v)) {
            invalidateDirty(sub);
        }
    }
}

std::vector<CFrame::Under> CFrame::viewsUnder(const CPoint& framePoint) const
{
    std::vector<Under> under;
    const CViewContainer* container = this;
    CPoint p = framePoint;
    while (container) {
        CView* v = container->getViewAt(p);
        if (v == nullptr) {
            break;
        }
        // Each view is stored with the point in its parent's coordinates, and only then is the
        // point moved into the view. For a container at (50, 20), a point (60, 30) is stored as it
        // is, and the search goes on inside with (10, 10).
        under.push_back({v, p});
        container = dynamic_cast<const CViewContainer*>(v);
        p.offset(-v->getViewSize().left, -v->getViewSize().top);
    }
    return under;
}

void CFrame::updateOverChain(const std::vector<Under>& under, const CButtonState& buttons)
{
    // Views common to both chains hear nothing. Going from A, B, C to A, D keeps one entry: C and
    // then B are left, and D is entered.
    size_t same = 0;
    while (same < overChain.size() && same < under.size() && overChain[same] == under[same].view) {
        ++same;
    }
    const std::vector<CView*> leaving(overChain.begin() + static_cast<std::ptrdiff_t>(same),
                                      overChain.end());
    // The chain takes its new form before any callback runs, so a callback that reaches
    // onViewRemoved() edits the new chain.
    overChain.resize(same);
    for (size_t i = same; i < under.size(); ++i) {
        overChain.push_back(under[i].view);
    }
    const CButtonState modifiers(buttons & kModifierMask);
    auto tellObservers = [this](CView* v, bool entered) {
        // Iterates over a copy, since a callback may register or unregister observers and change
        // the list.
        const std::vector<IMouseObserver*> all = observers;
        for (IMouseObserver* o : all) {
            // One that unregistered meanwhile hears nothing more.
            if (std::find(observers.begin(), observers.end(), o) == observers.end()) {
                continue;
            }
            if (entered) {
                o->onMouseEntered(v, this);
            } else {
                o->onMouseExited(v, this);
            }
        }
    };
    // Exits run from the innermost view outwards, entries from the outermost inwards, so a view is
    // entered after its parent and left before it.
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        CPoint p = (*it)->frameToParent(lastPoint);
        (*it)->onMouseExited(p, modifiers);
        tellObservers(*it, false);
    }
    for (size_t i = same; i < under.size(); ++i) {
        CPoint p = under[i].where;
        under[i].view->onMouseEntered(p, modifiers);
        tellObservers(under[i].view, true);
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // The point comes in the coordinates the frame itself is placed in; lastPoint is kept relative
    // to the frame's corner.
    lastPoint = CPoint(where.x - size.left, where.y - size.top);
    // A modal view takes the press alone: observers, focus and the chain are left untouched.
    if (modalView) {
        CPoint p = modalView->frameToParent(lastPoint);
        return modalView->onMouseDown(p, buttons);
    }
    const std::vector<IMouseObserver*> all = observers;
    for (IMouseObserver* o : all) {
        const CMouseEventResult r = o->onMouseDown(this, lastPoint, buttons);
        if (r != kMouseEventNotHandled) {
            return r;
        }
    }
    const std::vector<Under> under = viewsUnder(lastPoint);
    // While a view holds the mouse the chain stays frozen; onMouseUp() brings it up to date.
    if (mouseDownView == nullptr) {
        updateOverChain(under, buttons);
    }
    focusView = nullptr; // the container handling gives it to the views the press reaches
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    lastPoint = CPoint(where.x - size.left, where.y - size.top);
    // A drag goes to the container handling with its buttons intact and bypasses observers and
    // hover tracking, even when a modal view is set.
    if (mouseDownView) {
        return CViewContainer::onMouseMoved(where, buttons);
    }
    if (modalView) {
        return kMouseEventNotHandled;
    }
    // No view holds the mouse here, so button bits are stripped and only modifiers remain; views
    // see a hover, not a drag.
    const CButtonState hover(buttons & kModifierMask);
    const std::vector<IMouseObserver*> all = observers;
    for (IMouseObserver* o : all) {
        const CMouseEventResult r = o->onMouseMoved(this, lastPoint, hover);
        if (r != kMouseEventNotHandled) {
            return r;
        }
    }
    const std::vector<Under> under = viewsUnder(lastPoint);
    updateOverChain(under, hover);
    if (under.empty()) {
        return kMouseEventNotHandled;
    }
    // Only the deepest view under the pointer gets the hover move, in its parent's coordinates.
    CPoint p = under.back().where;
    return under.back().view->onMouseMoved(p, hover);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    lastPoint = CPoint(where.x - size.left, where.y - size.top);
    if (mouseDownView == nullptr) {
        return kMouseEventNotHandled;
    }
    const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
    // The pointer may have crossed other views during the drag, so the exits and entries held back
    // until now are sent here.
    if (modalView == nullptr) {
        updateOverChain(viewsUnder(lastPoint), buttons);
    }
    return result;
}

bool CFrame::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons)
{
    if (modalView) {
        return false;
    }
    return CViewContainer::onWheel(where, distance, buttons);
}

int32 CFrame::onKeyDown(VstKeyCode& keyCode)
{
    return focusView ? focusView->onKeyDown(keyCode) : -1;
}

CMouseEventResult CFrame::onMouseExited(CPoint&, const CButtonState& buttons)
{
    // An empty list makes every view in the chain exit. During a drag or under a modal view,
    // leaving the window does not count as leaving the views.
    if (mouseDownView == nullptr && modalView == nullptr) {
        updateOverChain({}, buttons);
    }
    return kMouseEventHandled;
}

void CFrame::onViewRemoved(CView* view)
{
    // Climbs through the parents, so removing a container also matches views nested in it. A null
    // pointer matches nothing.
    auto inside = [view](const CView* v) {
        for (; v; v = v->getParentView()) {
            if (v == view) {
                return true;
            }
        }
        return false;
    };
    if (inside(focusView)) {
        focusView = nullptr;
    }
    if (inside(modalView)) {
        modalView = nullptr;
    }
    // Entries after a removed view lie inside it, so the chain is cut from the first match to the
    // end. With no match nothing is erased.
    overChain.erase(std::find_if(overChain.begin(), overChain.end(), inside), overChain.end());
}

int32_t CFrame::windowMouseDown(double x, double y, int32_t buttons)
{
    CPoint p(x, y);
    return onMouseDown(p, CButtonState(buttons));
}

int32_t CFrame::windowMouseMoved(double x, double y, int32_t buttons)
{
    CPoint p(x, y);
    return onMouseMoved(p, CButtonState(buttons));
}

int32_t CFrame::windowMouseUp(double x, double y, int32_t buttons)
{
    CPoint p(x, y);
    return onMouseUp(p, CButtonState(buttons));
}

bool CFrame::windowWheel(double x, double y, float distance, int32_t buttons)
{
    return onWheel(CPoint(x, y), distance, CButtonState(buttons));
}

int32_t CFrame::windowKeyDown(int32_t character, int32_t virtualKey, int32_t modifiers)
{
    VstKeyCode key;
    key.character = character;
    // Only the low eight bits of the key and the modifiers are kept.
    key.virt = static_cast<unsigned char>(virtualKey);
    key.modifier = static_cast<unsigned char>(modifiers);
    return onKeyDown(key);
}

void CFrame::windowMouseLeft()
{
    // Leaving carries no position of its own, so the last known one stands in.
    CPoint p = lastPoint;
    onMouseExited(p, CButtonState());
}

void CFrame::windowClosed()
{
    // Forgetting the window here keeps later invalidations and the frame's destruction from
    // reaching for it.
    window = nullptr;
}

void CFrame::windowPaint(cairo_t* cr, double left, double top, double right, double bottom)
{
    auto* context = new CDrawContext(cr);
    // Puts the context's origin at the frame's corner, and the update area is converted to match:
    // with the frame at left 10, a window left of 30 becomes 20.
    context->translate(size.left, size.top);
    drawRect(context,
             CRect(left - size.left, top - size.top, right - size.left, bottom - size.top));
    context->forget();
}

} // namespace VSTGUI
