// Stand-in for VSTGUI 4.0's drawing context, drawn with cairo. Coordinates are those of the
// view being drawn: its parent container's, with every enclosing container's translation
// already applied by the toolkit. Colours blend source-over.
#pragma once

#include <vstgui/CBaseObject.h>
#include <vstgui/CColor.h>
#include <vstgui/CGeometry.h>

#include <vector>

typedef struct _cairo cairo_t;

namespace VSTGUI {

class CFontDesc;
class CGraphicsPath;

enum CDrawMode : int32 {
    kAliasing = 0,
    kAntiAliasing = 1,
};

enum CLineStyle : int32 {
    kLineSolid = 0,
    kLineOnOffDash = 1,
};

enum CDrawStyle : int32 {
    kDrawStroked = 0,
    kDrawFilled = 1,
    kDrawFilledAndStroked = 2,
};

enum CDrawPathMode : int32 {
    kPathFilled = 0,
    kPathStroked = 1,
};

enum CHoriTxtAlign : int32 {
    kLeftText = 0,
    kCenterText = 1,
    kRightText = 2,
};

// [UI thread] Defaults: line width 1, solid, aliased, opaque black frame and font colour,
// opaque white fill, no font (drawString then uses 12-pixel sans-serif).
class CDrawContext : public CBaseObject
{
public:
    // Draws through cr, in the coordinates cr has now; holds a cairo reference until freed.
    // Throws std::invalid_argument for a null cr.
    explicit CDrawContext(cairo_t* cr);
    ~CDrawContext() override;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    // A drawing pass; the pen position survives both.
    virtual void beginDraw();
    virtual void endDraw();

    void setFrameColor(const CColor& color) { state.frameColor = color; }
    CColor getFrameColor() const { return state.frameColor; }
    void setFillColor(const CColor& color) { state.fillColor = color; }
    CColor getFillColor() const { return state.fillColor; }
    void setFontColor(const CColor& color) { state.fontColor = color; }
    CColor getFontColor() const { return state.fontColor; }
    // The context holds the font while it is set.
    void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return state.font; }
    void setLineWidth(CCoord width) { state.lineWidth = width; }
    CCoord getLineWidth() const { return state.lineWidth; }
    void setLineStyle(CLineStyle style) { state.lineStyle = style; }
    CLineStyle getLineStyle() const { return state.lineStyle; }
    void setDrawMode(CDrawMode mode) { state.drawMode = mode; }
    CDrawMode getDrawMode() const { return state.drawMode; }

    // The pen. lineTo strokes one segment from the pen to p at once, in the frame colour,
    // width and style current now (butt ends: a segment of no length draws nothing), and
    // moves the pen to p.
    void moveTo(const CPoint& p) { state.pen = p; }
    void lineTo(const CPoint& p);
    CPoint getPenPosition() const { return state.pen; }

    // Filled in the fill colour, then outlined in the frame colour; the outline runs half a
    // line width inside the rectangle, so it never reaches beyond it.
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    // The ellipse that fills rect, filled and outlined as drawRect.
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);

    // One line of text in the font and font colour, centred vertically in rect, placed
    // horizontally by align, clipped to rect. Null or empty text draws nothing.
    void drawString(const char* text, const CRect& rect, CHoriTxtAlign align = kCenterText);

    // A new, empty path (one reference: forget it after drawing).
    CGraphicsPath* createGraphicsPath();
    // Strokes (frame colour, line width and style) or fills (fill colour) the path.
    void drawGraphicsPath(CGraphicsPath* path, CDrawPathMode mode = kPathStroked);

    // For the toolkit: the whole state (colours, font, line, mode, pen, translation, clip)
    // pushed and popped. Saves and restores must pair; the context's end unwinds what is left.
    void saveState();
    void restoreState();
    // Moves the origin by (dx, dy) in the current coordinates.
    void translate(CCoord dx, CCoord dy);
    // Narrows the clip to r (current coordinates).
    void clipRect(const CRect& r);
    // The clip's bounds in the current coordinates.
    CRect getClipRect() const;

    cairo_t* getCairo() const { return cr; }

protected:
    // Pops every state still pushed by saveState (subclasses call it before their own end).
    void unwindStates();

private:
    struct State
    {
        CColor frameColor = kBlackCColor;
        CColor fillColor = CColor(255, 255, 255, 255);
        CColor fontColor = kBlackCColor;
        CFontDesc* font = nullptr;
        CCoord lineWidth = 1;
        CLineStyle lineStyle = kLineSolid;
        CDrawMode drawMode = kAliasing;
        CPoint pen;
    };

    void applyLine();
    void applyColor(const CColor& color);
    void applyMode();

    cairo_t* cr;
    State state;
    std::vector<State> saved;
};

} // namespace VSTGUI
