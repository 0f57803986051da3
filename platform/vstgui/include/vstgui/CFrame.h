// Stand-in for VSTGUI 4.0's frame: the root container that fills the editor's part of a
// window of the Carbon stand-in, dispatches the window's input to the views, tracks the
// views under the pointer for the mouse observers, and repaints from the root.
//
// Coordinates: the frame's own rectangle is in window content coordinates; its children and
// everything called "frame coordinates" are relative to the frame's top-left.
//
// Input, in window coordinates through the frame's CView handlers (the window calls them):
// - press: a shown modal view takes it; otherwise the focus is dropped and the container
//   handling runs over the children, giving the focus to every view that wants it as the
//   press is offered to it: the last such view the press reached keeps it. An answer of 1 keeps
//   that child: every move and the release of the press go to it, with the whole button state,
//   wherever the pointer goes. 2 or 3 keep nothing.
// - move with no press kept (hover): the chain of views under the pointer is brought up to
//   date (exits deepest first, then entries outermost first, to the views' own hooks and to
//   every observer), then the move goes to the deepest view under the pointer, with the
//   button bits removed and only the modifier bits kept. No fall-through here: a container
//   with no child under the point is itself the deepest view.
// - release: to the kept view, which is then let go, and the chain is checked at once; with
//   none kept, to nobody. No entering or leaving is reported while a press is kept.
// - wheel: through the containers to the views under the pointer.
// - keys: to the focus view only.
// "Under the pointer" means visible, mouse-enabled and with the point in the mouseable area;
// while a modal view shows, nothing is reported to the views beneath it.
//
// Repaint: views ask through setDirty (seen at idle, or at a paint that comes first, so that a
// dirty view is always redrawn whole), invalid or invalidRect; that marks the
// window's region, and painting redraws the region from the root: the background colour
// (replacing what was there), the background bitmap, every visible view in stacking order,
// then the modal view. Every view drawn is left clean.
#pragma once

#include <vstgui/CViewContainer.h>

#include <carbon/Window.h>

#include <vector>

namespace VSTGUI {

class IMouseObserver;
class VSTGUIEditorInterface;

// [UI thread]
class CFrame : public CViewContainer, private carbon::WindowContent
{
public:
    // A frame in the window systemWindow (a WindowRef of the Carbon stand-in, or null for no
    // window), taking the window's input and painting it. The frame is invalid at first.
    // Opaque black background colour.
    CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    bool isTypeOf(const char* s) const override;

    // Removes and forgets every view (their destructors run while the frame is whole), lets
    // the window go and forgets the frame. Pointer, focus and modal state are dropped with
    // no report.
    virtual void close();

    VSTGUIEditorInterface* getEditor() const { return editor; }
    void* getSystemWindow() const { return systemWindow; }

    // The editor's knob mode; linear (2) without an editor.
    int32 getKnobMode() const;
    // The edit bracket of a control, passed to the editor when there is one.
    void beginEdit(int32 tag);
    void endEdit(int32 tag);

    // Registering twice registers once; unregistering an observer that is not registered
    // does nothing (also from a destructor during close).
    void registerMouseObserver(IMouseObserver* observer);
    void unregisterMouseObserver(IMouseObserver* observer);
    int32 getNbMouseObservers() const { return static_cast<int32>(observers.size()); }

    // Marks r (frame coordinates) for repainting; only records, never paints.
    void invalidRect(const CRect& r);
    void invalid() override;
    // Paints updateRect (frame coordinates) from the root onto context, which is in frame
    // coordinates; when that is the frame's window, the rectangle is valid afterwards.
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void draw(CDrawContext* context) override;
    // Invalidates every visible view that is dirty (a dirty container covers its children).
    void idle();

    void setFocusView(CView* view) { focusView = view; }
    CView* getFocusView() const { return focusView; }
    // A view drawn above all others that takes every press while set, such as a splash
    // picture; it is not drawn among its siblings meanwhile.
    void setModalView(CView* view) { modalView = view; }
    CView* getModalView() const { return modalView; }
    // The chain of views under the pointer, outermost first, as last reported.
    const std::vector<CView*>& getMouseOverChain() const { return overChain; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    int32 onKeyDown(VstKeyCode& keyCode) override;
    // The pointer left the window: every view under it is left (unless a press is kept).
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

    // For the toolkit: a view is leaving the frame; every reference to it or to a view inside
    // it (focus, modal view, pointer chain) is dropped with no report.
    void onViewRemoved(CView* view);

private:
    struct Under
    {
        CView* view;
        CPoint where; // in the view's parent coordinates
    };

    std::vector<Under> viewsUnder(const CPoint& framePoint) const;
    // Reports the views that left and joined the chain; modifier bits only.
    void updateOverChain(const std::vector<Under>& under, const CButtonState& buttons);
    void invalidateDirty(CViewContainer* container);
    void dropInputState();
    void detachWindow();

    int32_t windowMouseDown(double x, double y, int32_t buttons) override;
    int32_t windowMouseMoved(double x, double y, int32_t buttons) override;
    int32_t windowMouseUp(double x, double y, int32_t buttons) override;
    bool windowWheel(double x, double y, float distance, int32_t buttons) override;
    int32_t windowKeyDown(int32_t character, int32_t virtualKey, int32_t modifiers) override;
    void windowMouseLeft() override;
    void windowPaint(cairo_t* cr, double left, double top, double right, double bottom) override;
    void windowClosed() override;

    void* systemWindow;
    carbon::Window* window;
    VSTGUIEditorInterface* editor;
    std::vector<IMouseObserver*> observers;
    std::vector<CView*> overChain;
    CPoint lastPoint; // the pointer, frame coordinates
    CView* focusView = nullptr;
    CView* modalView = nullptr;
};

} // namespace VSTGUI
