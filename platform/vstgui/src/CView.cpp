// The base view: rectangle, flags, background and the default handlers.
#include <vstgui/CBitmap.h>
#include <vstgui/CFrame.h>
#include <vstgui/CView.h>

#include <cstring>

namespace VSTGUI {

// The mouse area starts as the full rectangle. Both are in the parent's coordinates.
CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

// The copy shares the bitmap instead of duplicating it. The parent link is not among the copied
// members.
CView::CView(const CView& view)
    : CBaseObject(view), size(view.size), mouseableArea(view.mouseableArea),
      background(view.background), dirty(view.dirty), visible(view.visible),
      transparent(view.transparent), focusable(view.focusable), mouseEnabled(view.mouseEnabled)
{
    // Both views forget the bitmap when they are destroyed, so the copy needs a reference of its
    // own.
    if (background) {
        background->remember();
    }
}

CView::~CView()
{
    if (background) {
        background->forget();
    }
}

// Compares with its own name, then asks the base class, so a view also answers to the names of its
// ancestors.
bool CView::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CView") == 0 || CBaseObject::isTypeOf(s);
}

void CView::draw(CDrawContext* context)
{
    if (background) {
        background->draw(context, size);
    }
    setDirty(false);
}

// The update rectangle is ignored: a plain view repaints whole, and the clip set by the container
// keeps the drawing inside the part to update.
void CView::drawRect(CDrawContext* context, const CRect&)
{
    draw(context);
}

// size is in the parent's coordinates while the frame expects its own, hence the conversion. A
// view whose topmost ancestor is no frame does nothing here.
void CView::invalid()
{
    if (CFrame* frame = getFrame()) {
        frame->invalidRect(parentToFrame(size));
    }
}

// "Not handled" makes a container offer the press to the next view below.
CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotHandled;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotHandled;
}

bool CView::onWheel(const CPoint&, const float&, const CButtonState&)
{
    return false;
}

int32 CView::onKeyDown(VstKeyCode&)
{
    return -1;
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    // Marks the old rectangle before size changes, and the new one afterwards, so both the place
    // left and the place taken are repainted.
    if (invalidate) {
        invalid();
    }
    size = rect;
    if (invalidate) {
        invalid();
    }
}

void CView::setBackground(CBitmap* bitmap)
{
    // Remember comes before forget: setting the same bitmap again could otherwise drop its last
    // reference before it is taken anew.
    if (bitmap) {
        bitmap->remember();
    }
    if (background) {
        background->forget();
    }
    background = bitmap;
}

void CView::setVisible(bool state)
{
    if (visible == state) {
        return;
    }
    visible = state;
    // Both ways: showing must paint the view, hiding must paint what lies beneath.
    invalid();
}

// Climbs to the topmost ancestor. The cast gives null when that is not a CFrame, as with a view
// not yet added anywhere.
CFrame* CView::getFrame() const
{
    const CView* root = this;
    while (root->parentView) {
        root = root->parentView;
    }
    return dynamic_cast<CFrame*>(const_cast<CView*>(root));
}

// Every container between the view and the root frame moves the origin by its top-left.
CPoint CView::parentToFrame(CPoint p) const
{
    // Stops short of the root, whose own origin is not added. With a parent at (10, 20) inside a
    // container at (100, 50) in the frame, (1, 2) becomes (111, 72).
    for (const CView* c = parentView; c && c->parentView; c = c->parentView) {
        p.offset(c->size.left, c->size.top);
    }
    return p;
}

CRect CView::parentToFrame(CRect r) const
{
    // The mapping is a pure shift, so converting the origin once gives the offset for the whole
    // rectangle.
    const CPoint o = parentToFrame(CPoint(0, 0));
    return r.offset(o.x, o.y);
}

CPoint CView::frameToParent(CPoint p) const
{
    const CPoint o = parentToFrame(CPoint(0, 0));
    return p.offset(-o.x, -o.y);
}

} // namespace VSTGUI
