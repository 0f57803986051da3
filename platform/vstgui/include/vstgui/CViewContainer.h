// Stand-in for VSTGUI 4.0's view container: a view that holds child views in stacking order
// (first added lies lowest) in its own coordinates, whose origin is its top-left corner.
#pragma once

#include <vstgui/CColor.h>
#include <vstgui/CView.h>

#include <vector>

namespace VSTGUI {

// [UI thread]
class CViewContainer : public CView
{
public:
    // The parent frame is not needed (it is found once the container is added) and may be
    // null; so may the background.
    CViewContainer(const CRect& size, CFrame* parent = nullptr, CBitmap* background = nullptr);
    CViewContainer(const CViewContainer&) = delete;
    CViewContainer& operator=(const CViewContainer&) = delete;
    // Removes and forgets every child.
    ~CViewContainer() override;

    bool isTypeOf(const char* s) const override;

    // Adopts the view (the creator does not forget it) and puts it on top. A view that is
    // already in a container, or null, is refused with a message: false.
    virtual bool addView(CView* view);
    // Takes the view out (repainting where it was) and, with withForget, forgets it.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool isChild(const CView* view) const;
    int32 getNbViews() const { return static_cast<int32>(children.size()); }
    // Child index, 0 lowest; null outside the range.
    CView* getView(int32 index) const;

    // Filled under the children unless transparent or of alpha 0; transparent by default.
    virtual void setBackgroundColor(const CColor& color) { backgroundColor = color; }
    CColor getBackgroundColor() const { return backgroundColor; }

    // Background colour, background bitmap, then every visible child that meets the update
    // rectangle, bottom to top, each clipped to its own rectangle, to this container's and to
    // the update rectangle, each starting from the context's state here and left clean.
    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;

    // Standard press handling: the children are offered the press top-down (visible,
    // mouse-enabled, mouseable area containing the point), in local coordinates. A child
    // answering 2 passes it to the next one below; the first answering 1 is recorded as the
    // mouse-down child (1 is answered); 3 ends the search with nothing recorded. 2 when no
    // child takes it. Every press replaces the record. Each child offered the press that
    // wants the focus becomes the frame's focus view as it is offered.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    // To the recorded child (local coordinates, the whole button state); 2 without one.
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    // As moves; the release also clears the record.
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    // To the children under the point, top-down, until one answers true.
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;

    // The topmost visible, mouse-enabled child whose mouseable area holds the point (local
    // coordinates), or null.
    CView* getViewAt(const CPoint& where) const;
    CView* getMouseDownView() const { return mouseDownView; }

protected:
    // Draws the children meeting update (local coordinates); the context is in local ones.
    void drawChildren(CDrawContext* context, const CRect& update);

    std::vector<CView*> children;
    CColor backgroundColor = kTransparentCColor;
    CView* mouseDownView = nullptr;
};

} // namespace VSTGUI
