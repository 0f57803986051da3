#pragma once

#include <vstgui/vstgui.h>

namespace VSTGUI {

// One draggable control point (Low, Mid or High) of the pattern curve: a square whose centre
// stays inside a range rectangle (edges included). Its control tag is the point's frequency
// parameter, tag2 its Type parameter. It only moves itself and tells its listener (the pattern
// graph), which turns its centre into parameter values.
//
// Mouse (points in the parent's coordinates):
// - press: a drag, unless Option (kAlt) is held without Shift, which resets the handle to the
//   parameter defaults (one valueChanged inside a begin/end of the listener) and answers 3;
// - drag: the grabbed point follows the pointer; with Control (0x80) held at the press or now,
//   at a tenth of the pointer's travel since the press. Every movement moves the handle and
//   calls valueChanged;
// - Shift on the last movement is kept (isShiftKeyDown) for the graph's group drag, also while
//   hovering; the release clears it.
// The listener hears controlBeginEdit at a press, controlEndEdit at the release and whenever
// the pointer leaves the handle. A handle always has a listener.
// [UI thread]
class GraphControl : public CControl
{
public:
    // size: the drawn square; the view and its hit area are the square grown by 10 on every
    // side. The centre starts at the square's centre, unclamped.
    GraphControl(const CRect& size, const CRect& range, CControlListener* listener, int32 tag,
                 int32 tag2, CBitmap* background = nullptr);
    GraphControl(const GraphControl&) = default;

    bool isTypeOf(const char* s) const override;
    CView* newCopy() const override { return new GraphControl(*this); }
    // The square, in (90, 90, 90) while a drag runs, else in grey, outlined in black.
    void draw(CDrawContext* context) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

    virtual int32 getTag2() const { return tag2; }

    // The centre, in the parent's coordinates.
    double getxValue() const { return coordinate.x; }
    double getyValue() const { return coordinate.y; }
    const CPoint& getCoordinate() const { return coordinate; }
    bool isShiftKeyDown() const { return shiftKeyDown; }
    // The centre's movement since the press or the previous call.
    CPoint getDelta();

    // CControl's value stays as it is (the handle keeps no value there).
    using CControl::setValue;
    // Places the view's top-left at topLeft (single precision), moved back so that the centre
    // stays inside the range; the hit area follows. Leaves the centre field alone and asks for
    // no redraw.
    void setValue(CPoint topLeft);
    // Centre x (or y) to the value, clamped by the range, keeping the other; no redraw.
    void setxCoordinate(float x);
    void setyCoordinate(float y);

private:
    void moveView(const CPoint& topLeft);
    CMouseEventResult reset();

    CPoint grabOffset;
    CRect range;
    int32 tag2;
    CPoint coordinate;
    CPoint dragOrigin;
    CPoint lastCoordinate;
    int32 pressButtons = 0;
    bool shiftKeyDown = false;
};

} // namespace VSTGUI
