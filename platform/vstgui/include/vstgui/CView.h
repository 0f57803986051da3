// Stand-in for VSTGUI 4.0's view, the base of everything in the editor's window. A view's
// rectangle, the points it receives and the coordinates it draws in are all in its parent
// container's coordinate system.
#pragma once

#include <vstgui/CBaseObject.h>
#include <vstgui/CGeometry.h>
#include <vstgui/VSTGUITypes.h>

namespace VSTGUI {

class CBitmap;
class CDrawContext;
class CFrame;
class CViewContainer;

// [UI thread] A view is adopted by the container it is added to, which forgets it when the
// view is removed or the container goes.
class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    // Copies the rectangle, mouseable area, flags and background (held once more); the copy
    // is in no container.
    CView(const CView& view);
    CView& operator=(const CView&) = delete;
    ~CView() override;

    bool isTypeOf(const char* s) const override;
    // A new copy of this view; the base answers null.
    virtual CView* newCopy() const { return nullptr; }

    // Draws the background bitmap, if any, into the rectangle from offset (0, 0), then
    // clears the dirty state.
    virtual void draw(CDrawContext* context);
    // Draws the part of the view inside updateRect (parent coordinates); the base calls draw.
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);

    // Dirty views are repainted after the frame's next idle.
    virtual void setDirty(bool state = true) { dirty = state; }
    virtual bool isDirty() const { return dirty; }
    // Asks for a repaint of the rectangle; does nothing while the view is in no frame.
    virtual void invalid();

    // Mouse and key handlers; the base answers not handled (2, false, -1).
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    virtual bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons);
    // Answers 1 handled, -1 not handled.
    virtual int32 onKeyDown(VstKeyCode& keyCode);

    const CRect& getViewSize() const { return size; }
    // With invalidate, the old and the new rectangle are repainted. The mouseable area
    // stays as it is.
    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    // Where the view takes the mouse (parent coordinates); its rectangle at construction.
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    const CRect& getMouseableArea() const { return mouseableArea; }
    // Fits the rectangle to the view's content; the base cannot and answers false.
    virtual bool sizeToFit() { return false; }

    // The view holds its background: a new one is remembered, the old one forgotten.
    virtual void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background; }

    // Hidden views are neither drawn nor given the mouse. A change repaints the rectangle.
    virtual void setVisible(bool state);
    bool isVisible() const { return visible; }
    virtual void setTransparency(bool state) { transparent = state; }
    bool getTransparency() const { return transparent; }
    // A press on a view with this flag gives it the keyboard focus.
    void setWantsFocus(bool state) { focusable = state; }
    bool wantsFocus() const { return focusable; }
    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }

    CView* getParentView() const { return parentView; }
    // The frame the view is in now (found through its parents), or null.
    CFrame* getFrame() const;

    // For the toolkit: a point or rectangle in this view's parent coordinates converted to
    // the frame's coordinates, and back.
    CPoint parentToFrame(CPoint p) const;
    CRect parentToFrame(CRect r) const;
    CPoint frameToParent(CPoint p) const;

protected:
    friend class CViewContainer;

    CRect size;
    CRect mouseableArea;
    CView* parentView = nullptr;
    CBitmap* background = nullptr;
    bool dirty = false;
    bool visible = true;
    bool transparent = false;
    bool focusable = false;
    bool mouseEnabled = true;
};

} // namespace VSTGUI
