/*
 * Moves a square handle inside a range rectangle and hands each new centre to its listener. A
 * press stores where the handle was grabbed and where it stood; every drag movement computes the
 * position afresh from those two, clamps it in setValue, copies the resulting centre into
 * coordinate and only then calls valueChanged, because that field is what the getters return to
 * the listener. setValue leaves coordinate alone, so the methods here that call it refresh the
 * centre afterwards.
 */
#include "editor/GraphControl.h"

#include "core/ParameterTable.h"
#include "editor/FrequencyAxis.h"

#include <cstring>

namespace VSTGUI {

namespace {

constexpr int32 kFineDragKey = 0x80; // the Control key
constexpr double kFineDragScale = 0.1;

CRect grown(CRect r)
{
    // Negative insets enlarge: a 10 x 10 square becomes a 30 x 30 view with the same centre, and
    // draw insets by 10 to get the square back.
    return r.inset(-10, -10);
}

double single(double v)
{
    return static_cast<float>(v);
}

} // namespace

GraphControl::GraphControl(const CRect& size, const CRect& range, CControlListener* listener,
                           int32 tag, int32 tag2, CBitmap* background)
    : CControl(grown(size), listener, tag, background), range(range), tag2(tag2),
      coordinate(size.getCenter())
{}

bool GraphControl::isTypeOf(const char* s) const
{
    return std::strcmp(s, "GraphControl") == 0 || CControl::isTypeOf(s);
}

CPoint GraphControl::getDelta()
{
    const CPoint delta = coordinate - lastCoordinate;
    // Each call uses up the movement: a second one straight after returns (0, 0).
    lastCoordinate = coordinate;
    return delta;
}

void GraphControl::moveView(const CPoint& topLeft)
{
    CRect r = size;
    r.moveTo(topLeft);
    setViewSize(r, false);
    // The hit area is a rectangle of its own; left behind, the handle would be drawn in one place
    // and grabbed in another.
    setMouseableArea(r);
}

void GraphControl::setValue(CPoint topLeft)
{
    const CCoord halfW = size.getWidth() / 2;
    const CCoord halfH = size.getHeight() / 2;
    CPoint p(single(topLeft.x), single(topLeft.y));
    const CCoord cx = p.x + halfW;
    // With a view 30 wide and range.left 0, a topLeft.x of -20 puts the centre at -5, so x becomes
    // -15 and the centre lands on the edge.
    if (cx <= range.left) {
        p.x = single(range.left - halfW);
    } else if (cx >= range.right) {
        p.x = single(range.right - halfW);
    }
    const CCoord cy = p.y + halfH;
    if (cy <= range.top) {
        p.y = single(range.top - halfH);
    } else if (cy >= range.bottom) {
        p.y = single(range.bottom - halfH);
    }
    moveView(p);
}

void GraphControl::setxCoordinate(float x)
{
    setValue(CPoint(x - size.getWidth() / 2, size.top));
    coordinate = size.getCenter();
}

void GraphControl::setyCoordinate(float y)
{
    setValue(CPoint(size.left, y - size.getHeight() / 2));
    coordinate = size.getCenter();
}

CMouseEventResult GraphControl::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Set before the reset branch, so a getDelta called from the reset's valueChanged covers the
    // whole jump.
    lastCoordinate = coordinate;
    if ((buttons & kShift) == 0 && (buttons & kAlt) != 0) {
        return reset();
    }
    pressButtons = buttons;
    grabOffset = where - size.getTopLeft();
    // The listener directly: the frame hears of no begin (the release's endEdit tells it).
    listener->controlBeginEdit(this);
    dragOrigin = size.getTopLeft();
    setDirty(true);
    return kMouseEventHandled;
}

CMouseEventResult GraphControl::reset()
{
    // 2.5 + 285 t puts a Type default of 0.5 at y 145, which the graph reads as 0.5.
    const CPoint target(FrequencyToPixel(getParameterDefaultValue(tag)) + 1,
                        2.5 + 285 * getParameterDefaultValue(tag2));
    CRect r = size;
    r.offset(target.x - r.getCenter().x, target.y - r.getCenter().y);
    setViewSize(r, false);
    setMouseableArea(r);
    coordinate = target;
    listener->controlBeginEdit(this);
    valueChanged();
    listener->controlEndEdit(this);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult GraphControl::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    shiftKeyDown = (buttons & kShift) != 0;
    if (pressButtons == 0) {
        return kMouseEventHandled;
    }
    CPoint target(single(where.x - grabOffset.x), single(where.y - grabOffset.y));
    // Scaled from the press, not from the last movement: with an origin of 100, a target of 150
    // becomes 105. pressButtons keeps the drag fine after Control is let go, if it was down at the
    // press.
    if (((buttons | pressButtons) & kFineDragKey) != 0) {
        target = CPoint(dragOrigin.x + kFineDragScale * (target.x - dragOrigin.x),
                        dragOrigin.y + kFineDragScale * (target.y - dragOrigin.y));
    }
    setValue(target);
    coordinate = size.getCenter();
    valueChanged();
    return kMouseEventHandled;
}

CMouseEventResult GraphControl::onMouseUp(CPoint&, const CButtonState&)
{
    if (pressButtons != 0) {
        // Cleared before the redraw request, so that draw picks the idle grey.
        pressButtons = 0;
        endEdit();
        setDirty(true);
    }
    shiftKeyDown = false;
    return kMouseEventHandled;
}

CMouseEventResult GraphControl::onMouseExited(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

void GraphControl::draw(CDrawContext* context)
{
    context->setFillColor(pressButtons != 0 ? CColor(90, 90, 90, 255) : kGreyCColor);
    context->setFrameColor(kBlackCColor);
    CRect square = size;
    context->drawRect(square.inset(10, 10), kDrawFilledAndStroked);
}

} // namespace VSTGUI
