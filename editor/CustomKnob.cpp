// CustomKnob: drag arithmetic, wheel and keys, vector and handle-image drawing.
#include "editor/CustomKnob.h"

#include <vstgui/CFrame.h>
#include <vstgui/CGraphicsPath.h>

#include <cmath>
#include <cstring>

namespace VSTGUI {

namespace {

// Turns pointer, wheel and key input into the control's value and draws that value as a point on
// an ellipse inside the view. A drag opens its edit in onMouseDown, runs through onMouseMoved and
// closes in onMouseUp; wheel and keys have no release, so reportStep makes a whole edit of each
// step. valueToPoint and valueFromPoint map in opposite directions with the same angles and
// insetValue, so a change to one needs its counterpart in the other. The dirty state links input
// and painting: input tests it before asking for a repaint, and draw clears it.
constexpr double kPi = 3.14159265358979323846;
constexpr float kLinearPixelRange = 200;
constexpr float kFinePixelRange = 2000;

double toDegrees(double radians)
{
    return radians / kPi * 180;
}

// The inset that keeps a handle image inside the view.
CCoord handleInset(const CBitmap& handle)
{
    // The image is centred on the handle's ellipse, so half its width keeps its edge inside and
    // 2.5 more leaves a margin: a 20 pixel wide handle gives 12.5.
    return static_cast<float>(handle.getWidth()) * 0.5f + 2.5f;
}

} // namespace

CustomKnob::CustomKnob(const CRect& size, CControlListener* listener, int32 tag,
                       CBitmap* background, CBitmap* handle, const CPoint& offset, int32 drawStyle)
    : CControl(size, listener, tag, background), bitmapOffset(offset), drawStyle(drawStyle),
      colorHandle(255, 255, 255, 255), colorShadowHandle(127, 127, 127, 255),
      coronaColor(255, 255, 255, 255), handleLineWidth(1.0), insetValue(3.0), coronaInset(0),
      handleBitmap(handle), startAngle(static_cast<float>(3 * kPi / 4)),
      rangeAngle(static_cast<float>(3 * kPi / 2)), zoomFactor(1.5f)
{
    if (handleBitmap) {
        // This reference pairs with the forget in the destructor, so the caller may drop its own.
        handleBitmap->remember();
        insetValue = handleInset(*handleBitmap);
    }
    setDirty();
    setWantsFocus(true);
}

CustomKnob::CustomKnob(const CustomKnob& knob)
    : CControl(knob), bitmapOffset(knob.bitmapOffset), drawStyle(knob.drawStyle),
      colorHandle(knob.colorHandle), colorShadowHandle(knob.colorShadowHandle),
      coronaColor(knob.coronaColor), handleLineWidth(knob.handleLineWidth),
      insetValue(knob.insetValue), coronaInset(knob.coronaInset), handleBitmap(knob.handleBitmap),
      startAngle(knob.startAngle), rangeAngle(knob.rangeAngle), zoomFactor(knob.zoomFactor)
{
    // Both knobs now point at one bitmap and each destructor forgets it, so the copy needs its own
    // reference. The inset is copied rather than computed again, which keeps a value given to
    // setInsetValue.
    if (handleBitmap) {
        handleBitmap->remember();
    }
}

CustomKnob::~CustomKnob()
{
    if (handleBitmap) {
        handleBitmap->forget();
    }
}

bool CustomKnob::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CustomKnob") == 0 || CControl::isTypeOf(s);
}

CView* CustomKnob::newCopy() const
{
    return new CustomKnob(*this);
}

void CustomKnob::draw(CDrawContext* context)
{
    if (background) {
        background->draw(context, size, bitmapOffset, 1.0f);
    }
    drawHandle(context);
    setDirty(false);
}

CMouseEventResult CustomKnob::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons & kAlt) {
        if (defaultValue == value) {
            // No bracket is open on this path, and the answer asks for no release event, so
            // onMouseUp does not close an edit that never began.
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
        beginEdit();
        setValue(defaultValue);
        valueChanged();
        endEdit();
        invalid();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    beginEdit();
    pressPoint = where;
    linearDrag = false;
    pixelRange = kLinearPixelRange;
    linearBase = value;
    valuePerPixel = (vmax - vmin) / pixelRange;
    lastButtons = buttons;

    // A knob outside any frame has no editor to ask: it takes the linear mode, the only one
    // the program uses.
    const CFrame* frame = getFrame();
    if (!frame || frame->getKnobMode() == kLinearMode) {
        if (buttons & kZoomModifier) {
            pixelRange = kLinearPixelRange * zoomFactor;
        }
        valuePerPixel = (vmax - vmin) / pixelRange;
        lastDragPoint = where;
        linearDrag = true;
    } else {
        // valueFromPoint works relative to the view's corner, while the pointer arrives in the
        // same coordinates as size. The result is only the reference for the first move; the value
        // itself is not touched yet.
        CPoint local = where - size.getTopLeft();
        circularValue = valueFromPoint(local);
        lastDragPoint = where;
    }
    // Both modes have just set lastDragPoint to this point, so the call returns early and a press
    // alone leaves the value where it was.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CustomKnob::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CustomKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    const int32 pressed = buttons & kButtonMask;
    if (pressed != kLButton && pressed != kRButton) {
        return kMouseEventHandled;
    }
    if (where == lastDragPoint) {
        return kMouseEventHandled;
    }
    lastDragPoint = where;

    if (linearDrag) {
        // Up or right raises. The base absorbs a change of speed, so the value stays
        // continuous and each increment counts at the speed of the previous event.
        const double travel = (pressPoint.y - where.y) + (where.x - pressPoint.x);
        pixelRange = ((buttons | lastButtons) & kControl) ? kFinePixelRange : kLinearPixelRange;
        const float newPerPixel = (vmax - vmin) / pixelRange;
        // Example with a range of 0 to 1: after 20 pixels at 1/200 the knob has gained 0.1. When
        // Control goes down the rate becomes 1/2000, so the base takes (0.005 - 0.0005) x 20 =
        // 0.09 and the remaining 0.01 comes from the travel, which again makes 0.1.
        linearBase += static_cast<float>((valuePerPixel - newPerPixel) * travel);
        valuePerPixel = newPerPixel;
        lastButtons = buttons;
        value = static_cast<float>(linearBase + valuePerPixel * travel);
        // Only the value is limited; the base and the travel run on. Starting at 0.9 of 0 to 1, 40
        // pixels up reach 1.1 and show 1, and the pointer must come back 20 pixels before the
        // value leaves the end.
        bounceValue();
    } else {
        // A jump across the gap of the arc pins the knob at the end it came from.
        CPoint local = where - size.getTopLeft();
        const float v = valueFromPoint(local);
        const float half = (vmax - vmin) * 0.5f;
        // With a range of 0 to 1 and a last accepted 0.95, a pointer reading of 0.1 differs by
        // 0.85, more than half the range, so the knob stays at the maximum. circularValue keeps
        // 0.95 meanwhile, which holds the pin until the pointer is back within half a range of it.
        if (circularValue - v > half) {
            value = vmax;
        } else if (v - circularValue > half) {
            value = vmin;
        } else {
            value = v;
            circularValue = v;
        }
    }

    if (value != getOldValue()) {
        valueChanged();
    }
    if (isDirty()) {
        invalid();
    }
    return kMouseEventHandled;
}

bool CustomKnob::onWheel(const CPoint&, const float& distance, const CButtonState& buttons)
{
    if (!getMouseEnabled()) {
        return false;
    }
    // Stepping the normalized value makes a step the same fraction of any range: with wheelInc 0.1
    // and a range of 0 to 10, a distance of 1 adds 1, or 0.1 with Shift.
    float v = getValueNormalized();
    if (buttons & kShift) {
        v += 0.1f * distance * wheelInc;
    } else {
        v += distance * wheelInc;
    }
    setValueNormalized(v);
    reportStep();
    return true;
}

int32 CustomKnob::onKeyDown(VstKeyCode& keyCode)
{
    float step;
    switch (keyCode.virt) {
    case VKEY_UP:
    case VKEY_RIGHT:
        step = 1;
        break;
    case VKEY_LEFT:
    case VKEY_DOWN:
        step = -1;
        break;
    default:
        return -1;
    }
    float v = getValueNormalized();
    // Key modifiers use other flags than mouse buttons; the mapping lets the same kShift test
    // serve here as in onWheel.
    if (mapVstKeyModifier(keyCode.modifier) & kShift) {
        v += step * 0.1f * wheelInc;
    } else {
        v += step * wheelInc;
    }
    setValueNormalized(v);
    reportStep();
    return 1;
}

void CustomKnob::reportStep()
{
    // A step that leaves the knob clean, such as one against an end of the range, opens no edit.
    if (isDirty()) {
        invalid();
        beginEdit();
        valueChanged();
        endEdit();
    }
}

void CustomKnob::setViewSize(const CRect& rect, bool invalidate)
{
    CControl::setViewSize(rect, invalidate);
    setDirty();
}

bool CustomKnob::sizeToFit()
{
    if (!background) {
        return false;
    }
    CRect rect = size;
    rect.setWidth(background->getWidth());
    rect.setHeight(background->getHeight());
    setViewSize(rect, true);
    setMouseableArea(rect);
    return true;
}

void CustomKnob::setMin(float v)
{
    // The new limit is stored first, so that setValue already works with it. A value of 0.2 moves
    // to 0.5 when the minimum rises to 0.5, with no valueChanged call here.
    CControl::setMin(v);
    if (v > value) {
        setValue(v);
    }
    setDirty();
}

void CustomKnob::setMax(float v)
{
    CControl::setMax(v);
    if (value > v) {
        setValue(v);
    }
    // Needed even when the value stays: 0.5 sits in the middle of 0 to 1 but at a quarter of 0 to
    // 2, so the handle moves.
    setDirty();
}

void CustomKnob::setStartAngle(float angle)
{
    startAngle = angle;
    setDirty();
}

void CustomKnob::setRangeAngle(float angle)
{
    rangeAngle = angle;
    setDirty();
}

void CustomKnob::setDrawStyle(int32 style)
{
    if (style != drawStyle) {
        drawStyle = style;
        setDirty();
    }
}

void CustomKnob::setCoronaColor(CColor color)
{
    if (color != coronaColor) {
        coronaColor = color;
        setDirty();
    }
}

void CustomKnob::setColorShadowHandle(CColor color)
{
    if (color != colorShadowHandle) {
        colorShadowHandle = color;
        setDirty();
    }
}

void CustomKnob::setColorHandle(CColor color)
{
    if (color != colorHandle) {
        colorHandle = color;
        setDirty();
    }
}

void CustomKnob::setCoronaInset(CCoord inset)
{
    if (!(inset == coronaInset)) {
        coronaInset = inset;
        setDirty();
    }
}

void CustomKnob::setHandleLineWidth(CCoord width)
{
    if (!(width == handleLineWidth)) {
        handleLineWidth = width;
        setDirty();
    }
}

void CustomKnob::setHandleBitmap(CBitmap* bitmap)
{
    if (handleBitmap) {
        handleBitmap->forget();
        handleBitmap = nullptr;
    }
    // Null brings back the vector handle and leaves the inset as it is.
    if (bitmap) {
        handleBitmap = bitmap;
        handleBitmap->remember();
        insetValue = handleInset(*handleBitmap);
    }
    setDirty();
}

void CustomKnob::valueToPoint(CPoint& point) const
{
    // The range must not be empty, as its width is the divisor. In a 40 x 40 view with inset 3 and
    // the default angles, the middle value gives 270 degrees and the point (20.5, 3.5), at the
    // top.
    const float alpha = (value - vmin) / (vmax - vmin) * rangeAngle + startAngle;
    const double cx = size.getWidth() / 2;
    const double cy = size.getHeight() / 2;
    point.x = cx + std::cos(alpha) * (cx - insetValue) + 0.5;
    point.y = cy + std::sin(alpha) * (cy - insetValue) + 0.5;
}

float CustomKnob::valueFromPoint(CPoint& point) const
{
    const double half = rangeAngle * 0.5;
    const double middle = startAngle + half;
    const double cx = size.getWidth() / 2;
    const double cy = size.getHeight() / 2;
    // The angle from the middle of the sweep, on the ellipse the handle moves on.
    double a =
        std::atan2((point.y - cy) / (cy - insetValue), (point.x - cx) / (cx - insetValue)) - middle;
    // Brings the angle into -pi to pi around the middle of the sweep, so the wrap falls in the
    // middle of the gap and not within the sweep. With the default angles, a pointer at 80 degrees
    // gives -190, then 170, past the reach of 135: the maximum.
    while (a >= kPi) {
        a -= 2 * kPi;
    }
    while (a < -kPi) {
        a += 2 * kPi;
    }
    // A counter-clockwise sweep (negative range) has its maximum on the other side.
    const double reach = std::fabs(half);
    if (a > reach) {
        return rangeAngle < 0 ? vmin : vmax;
    }
    if (a < -reach) {
        return rangeAngle < 0 ? vmax : vmin;
    }
    // Dividing by the signed range also turns a negative sweep the right way round. A pointer
    // straight to the right with the default angles lies 90 degrees past the middle: 90 / 270 +
    // 0.5 = 0.83 of the range.
    return static_cast<float>(vmin + (vmax - vmin) * (a / rangeAngle + 0.5));
}

void CustomKnob::drawHandle(CDrawContext* context)
{
    CPoint p;
    valueToPoint(p);

    if (handleBitmap) {
        const CCoord w = handleBitmap->getWidth();
        const CCoord h = handleBitmap->getHeight();
        // Rounded down so that the image starts on a whole coordinate.
        const CCoord x = std::floor(p.x + size.left - w * 0.5);
        const CCoord y = std::floor(p.y + size.top - h * 0.5);
        handleBitmap->draw(context, CRect(x, y, x + w, y + h), CPoint(0, 0), 1.0f);
        return;
    }

    context->setDrawMode(kAntiAliasing);
    const double startDeg = toDegrees(startAngle);
    const double rangeDeg = toDegrees(rangeAngle);
    CRect corona = size;
    corona.inset(coronaInset, coronaInset);

    auto strokeArc = [&](double from, double to, bool clockwise) {
        CGraphicsPath* path = context->createGraphicsPath();
        // Without a path the arc is skipped and the rest of the handle is still drawn.
        if (!path) {
            return;
        }
        path->addArc(corona, from, to, clockwise);
        context->drawGraphicsPath(path, kPathStroked);
        path->forget();
    };

    if (drawStyle & kCoronaOutlineDrawing) {
        context->setFrameColor(colorShadowHandle);
        context->setLineStyle(kLineSolid);
        // Drawn first and 2 wider than the corona, so a rim of 1 remains visible on each side of
        // it.
        context->setLineWidth(handleLineWidth + 2);
        strokeArc(startDeg, startDeg + rangeDeg, rangeDeg > 0);
    }
    if (drawStyle & kCoronaDrawing) {
        context->setFrameColor(coronaColor);
        context->setLineStyle((drawStyle & kCoronaLineDashed) ? kLineOnOffDash : kLineSolid);
        context->setLineWidth(handleLineWidth);
        double c = getValueNormalized();
        if (drawStyle & kCoronaInverted) {
            c = 1 - c;
        }
        if (drawStyle & kCoronaFromCenter) {
            // With a sweep of 270 degrees, 0.75 runs 67.5 degrees clockwise from the top.
            // Inversion has already turned it into 0.25 when that bit is set, which mirrors the
            // arc to the other side.
            const double sweep = (c - 0.5) * rangeDeg;
            strokeArc(270, 270 + sweep, sweep > 0);
        } else if (drawStyle & kCoronaInverted) {
            const double end = startDeg + rangeDeg;
            // For 0.75 with the default angles, c is 0.25 and the arc runs back from 405 to 337.5
            // degrees, the same angle at which the handle for 0.75 stands.
            strokeArc(end, end - c * rangeDeg, c * rangeDeg <= 0);
        } else {
            strokeArc(startDeg, startDeg + c * rangeDeg, c * rangeDeg >= 0);
        }
    }
    if (drawStyle & kHandleCircleDrawing) {
        const CPoint q = p + size.getTopLeft();
        const CCoord w = handleLineWidth;
        context->setDrawMode(kAntiAliasing);
        context->setFrameColor(colorShadowHandle);
        context->setFillColor(colorHandle);
        context->setLineWidth(0.5);
        context->setLineStyle(kLineSolid);
        // The line width serves as the circle's radius here, plus 0.5: a width of 1 gives a circle
        // 3 across.
        context->drawEllipse(CRect(q.x - 0.5 - w, q.y - 0.5 - w, q.x + 0.5 + w, q.y + 0.5 + w),
                             kDrawFilledAndStroked);
    } else {
        const CPoint o(size.left - 1, size.top);
        CPoint centre = o + CPoint(size.getWidth() / 2, size.getHeight() / 2);
        CPoint q = p + o;
        context->setFrameColor(colorShadowHandle);
        context->setLineWidth(handleLineWidth);
        context->setLineStyle(kLineSolid);
        context->moveTo(q);
        context->lineTo(centre);
        // The second line lies one right and one up from the first, which stays visible beside it
        // as a shadow.
        q.offset(1, -1);
        centre.offset(1, -1);
        context->setFrameColor(colorHandle);
        context->moveTo(q);
        context->lineTo(centre);
    }
}

} // namespace VSTGUI
