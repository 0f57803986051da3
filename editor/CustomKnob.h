// A rotary control of the editor, turned with the mouse (linear or circular drag), the wheel
// or the arrow keys, and drawn with vectors (handle line or circle, corona arc) or with a
// handle image over its background.
#pragma once

#include <vstgui/CBitmap.h>
#include <vstgui/CColor.h>
#include <vstgui/CControl.h>
#include <vstgui/CDrawContext.h>

namespace VSTGUI {

// Bits of CustomKnob's draw style (vector drawing only; ignored with a handle bitmap).
enum CustomKnobDrawStyle : int32 {
    kHandleCircleDrawing = 1 << 0, // a filled circle at the handle point; else a line to the centre
    kCoronaDrawing = 1 << 1,       // an arc from the start angle to the value
    kCoronaFromCenter = 1 << 2,    // the arc runs from the top (270 degrees) to the value
    kCoronaInverted = 1 << 3,      // the arc runs from the maximum back to the value
    kCoronaLineDashed = 1 << 4,    // the arc is dashed
    kCoronaOutlineDrawing = 1 << 5 // a wider arc under the whole sweep
};

// [UI thread] Angles are radians in the view's system (y down): 0 points right and growing
// angles turn clockwise. Defaults: minimum at 3pi/4 (lower left), a clockwise sweep of 3pi/2
// over the top to the maximum at the lower right.
//
// Mouse: a press with Option resets to the default value (answers 3, no drag). Any other
// press opens the edit bracket and starts a drag in the frame's knob mode (2 linear: up or
// right raises, 200 pixels span the range, 2000 with Control held, 200 x zoom factor until
// the first move when Shift is held at the press; any other mode: the value follows the
// pointer's angle); only the left or the right button alone moves the value; the release
// closes the bracket. Wheel and arrow keys step by the wheel step of the range per unit (a
// tenth of it with Shift), each change in its own bracket.
class CustomKnob : public CControl
{
public:
    // handle may be null (then the vector handle is drawn); the knob holds its own reference
    // on it. drawStyle is a set of CustomKnobDrawStyle bits.
    CustomKnob(const CRect& size, CControlListener* listener, int32 tag, CBitmap* background,
               CBitmap* handle, const CPoint& offset, int32 drawStyle);
    // Copies the control and every setting; the handle bitmap is shared. The drag state is
    // cleared.
    CustomKnob(const CustomKnob& knob);
    ~CustomKnob() override;

    bool isTypeOf(const char* s) const override;
    CView* newCopy() const override;

    // The background from the bitmap offset, then the handle; clears the dirty state.
    void draw(CDrawContext* context) override;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    // False while the mouse is disabled; true otherwise.
    bool onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) override;
    // 1 for the four arrow keys (changed or not), -1 for any other key.
    int32 onKeyDown(VstKeyCode& keyCode) override;

    void setViewSize(const CRect& rect, bool invalidate = true) override;
    // Takes the background's size keeping the top-left corner; false without a background.
    bool sizeToFit() override;
    // A new minimum above the value, or a new maximum below it, moves the value along.
    void setMin(float v) override;
    void setMax(float v) override;

    virtual void setStartAngle(float angle);
    virtual float getStartAngle() const { return startAngle; }
    virtual void setRangeAngle(float angle);
    virtual float getRangeAngle() const { return rangeAngle; }
    // The handle point of the value, relative to the view's top-left corner.
    virtual void valueToPoint(CPoint& point) const;
    // The value whose handle lies in the pointer's direction (point relative to the view's
    // top-left corner); beyond either end of the sweep, that end.
    virtual float valueFromPoint(CPoint& point) const;
    virtual CCoord getInsetValue() const { return insetValue; }
    virtual void setInsetValue(CCoord inset) { insetValue = inset; }
    virtual int32 getDrawStyle() const { return drawStyle; }
    virtual void setDrawStyle(int32 style);
    virtual CColor getCoronaColor() const { return coronaColor; }
    virtual void setCoronaColor(CColor color);
    virtual CCoord getCoronaInset() const { return coronaInset; }
    virtual void setCoronaInset(CCoord inset);
    virtual CColor getColorShadowHandle() const { return colorShadowHandle; }
    virtual void setColorShadowHandle(CColor color);
    virtual CColor getColorHandle() const { return colorHandle; }
    virtual void setColorHandle(CColor color);
    virtual CCoord getHandleLineWidth() const { return handleLineWidth; }
    virtual void setHandleLineWidth(CCoord width);
    virtual CBitmap* getHandleBitmap() const { return handleBitmap; }
    // Forgets the old bitmap and holds the new one (may be null); a bitmap sets the inset
    // from its width.
    virtual void setHandleBitmap(CBitmap* bitmap);
    virtual void setZoomFactor(float factor) { zoomFactor = factor; }
    virtual float getZoomFactor() const { return zoomFactor; }

    // The handle bitmap at the handle point, or the vector drawing of the draw style.
    virtual void drawHandle(CDrawContext* context);

protected:
    CPoint bitmapOffset;
    int32 drawStyle;
    CColor colorHandle;
    CColor colorShadowHandle;
    CColor coronaColor;
    CCoord handleLineWidth;
    CCoord insetValue;
    CCoord coronaInset;
    CBitmap* handleBitmap;
    float startAngle;
    float rangeAngle;
    float zoomFactor;

    // The running drag, set at each press.
    CPoint pressPoint;
    CPoint lastDragPoint;
    float circularValue = 0;
    float linearBase = 0;
    float pixelRange = 0;
    float valuePerPixel = 0;
    int32 lastButtons = 0;
    bool linearDrag = false;

private:
    // A changed value is reported, a dirty knob repainted.
    void reportStep();
};

} // namespace VSTGUI
