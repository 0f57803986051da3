// Drawing contexts over cairo.
#include <vstgui/CDrawContext.h>
#include <vstgui/CFontDesc.h>
#include <vstgui/CGraphicsPath.h>

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace VSTGUI {

namespace {

// cairo and fontconfig keep process-wide font caches; they are let go at exit so that leak
// checkers see a clean process. Every cairo object is gone by then.
void releaseFontCaches()
{
    cairo_debug_reset_static_data();
    FcFini();
}

void releaseFontCachesAtExit()
{
    // A function-local static is initialised once per process, so the exit handler is registered a
    // single time however many strings are drawn.
    static const bool registered = std::atexit(releaseFontCaches) == 0;
    (void)registered;
}

} // namespace

// Takes its own reference, given back in the destructor, so the caller may drop its own right
// after construction. cairo_reference passes null through, which lets the check wait for the body.
CDrawContext::CDrawContext(cairo_t* cr) : cr(cairo_reference(cr))
{
    if (cr == nullptr) {
        throw std::invalid_argument("vstgui stand-in: a draw context needs a cairo context");
    }
}

CDrawContext::~CDrawContext()
{
    // Goes first, because each saved state holds a font reference and a matching cairo_save. What
    // is left afterwards is the one font of the current state.
    unwindStates();
    if (state.font) {
        state.font->forget();
    }
    cairo_destroy(cr);
}

void CDrawContext::beginDraw() {}

void CDrawContext::endDraw()
{
    cairo_surface_flush(cairo_get_target(cr));
}

void CDrawContext::setFont(CFontDesc* font)
{
    // The new font is retained before the old one is released; setting the same font again could
    // otherwise destroy it in between.
    if (font) {
        font->remember();
    }
    if (state.font) {
        state.font->forget();
    }
    state.font = font;
}

void CDrawContext::applyColor(const CColor& c)
{
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

void CDrawContext::applyMode()
{
    cairo_set_antialias(cr, state.drawMode == kAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT
                                                            : CAIRO_ANTIALIAS_NONE);
}

void CDrawContext::applyLine()
{
    cairo_set_line_width(cr, state.lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (state.lineStyle == kLineOnOffDash) {
        // Dash and gap are equally long, twice the line width and at least 2: a width of 3 gives 6
        // on and 6 off, a width of 0.5 gives 2 and 2.
        const double dash = 2 * std::max(state.lineWidth, 1.0);
        const double pattern[] = {dash, dash};
        cairo_set_dash(cr, pattern, 2, 0);
    } else {
        // The dash setting stays in the cairo context between calls, so a solid line has to clear
        // it.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    applyColor(state.frameColor);
    applyMode();
}

void CDrawContext::lineTo(const CPoint& p)
{
    cairo_new_path(cr);
    cairo_move_to(cr, state.pen.x, state.pen.y);
    cairo_line_to(cr, p.x, p.y);
    applyLine();
    cairo_stroke(cr);
    // The end point becomes the next start, so successive calls draw a connected line, though each
    // segment is stroked on its own.
    state.pen = p;
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    if (rect.isEmpty()) {
        return;
    }
    cairo_new_path(cr);
    applyMode();
    // A style that is neither stroked nor filled alone does both, with the fill first so that the
    // outline lies on top.
    if (style != kDrawStroked) {
        cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        applyColor(state.fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled) {
        // cairo centres a stroke on its path, so the path moves inwards by half the width to keep
        // the outline inside rect: from 0 to 10 with a width of 2, it runs from 1 to 9.
        const double half = state.lineWidth / 2;
        CRect outline = rect;
        outline.inset(half, half);
        if (outline.isEmpty()) {
            // Thinner than two half widths: the outline covers it all.
            cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
            applyColor(state.frameColor);
            cairo_fill(cr);
            return;
        }
        cairo_rectangle(cr, outline.left, outline.top, outline.getWidth(), outline.getHeight());
        applyLine();
        cairo_stroke(cr);
    }
}

namespace {

// Adds the arc of the ellipse that fills r; angles in radians, growing clockwise (y down).
void addEllipseArc(cairo_t* cr, const CRect& r, double from, double to, bool clockwise)
{
    // An empty side would mean a scale of zero, which cairo treats as an invalid matrix and
    // answers with a lasting error state on the context.
    if (r.getWidth() <= 0 || r.getHeight() <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    cairo_scale(cr, r.getWidth() / 2, r.getHeight() / 2);
    // Without a new sub-path cairo would join this arc to the end of the previous one with a
    // straight line.
    cairo_new_sub_path(cr);
    if (clockwise) {
        cairo_arc(cr, 0, 0, 1, from, to);
    } else {
        cairo_arc_negative(cr, 0, 0, 1, from, to);
    }
    cairo_restore(cr); // the path stays; the line width is not scaled
}

} // namespace

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    if (rect.isEmpty()) {
        return;
    }
    applyMode();
    if (style != kDrawStroked) {
        cairo_new_path(cr);
        addEllipseArc(cr, rect, 0, 2 * M_PI, true);
        applyColor(state.fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled) {
        const double half = state.lineWidth / 2;
        CRect outline = rect;
        outline.inset(half, half);
        cairo_new_path(cr);
        addEllipseArc(cr, outline, 0, 2 * M_PI, true);
        applyLine();
        cairo_stroke(cr);
    }
}

void CDrawContext::drawString(const char* text, const CRect& rect, CHoriTxtAlign align)
{
    if (text == nullptr || *text == '\0' || rect.isEmpty()) {
        return;
    }
    releaseFontCachesAtExit();
    // The clip, font face and size set below last only until the matching restore.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_clip(cr);
    // The toy font API matches the family through fontconfig, which substitutes the closest
    // installed face for one that is missing.
    cairo_select_font_face(cr, state.font ? state.font->getName() : "sans-serif",
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, state.font ? state.font->getSize() : 12);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double x = rect.left;
    // Other alignments than these two start at the left edge. Centred text with an advance of 40
    // in a box 100 wide starts 30 from the left.
    if (align == kCenterText) {
        x = rect.left + (rect.getWidth() - te.x_advance) / 2;
    } else if (align == kRightText) {
        x = rect.right - te.x_advance;
    }
    // Centres the line by the font's height, not the text's own, so the baseline does not jump
    // with the letters: height 20, ascent 10 and descent 4 put it 3 + 10 = 13 below the top.
    const double y = rect.top + (rect.getHeight() - (fe.ascent + fe.descent)) / 2 + fe.ascent;
    applyColor(state.fontColor);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

CGraphicsPath* CDrawContext::createGraphicsPath()
{
    return new CGraphicsPath;
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, CDrawPathMode mode)
{
    if (path == nullptr) {
        return;
    }
    // The arcs are replayed into an empty cairo path on each call, with degrees turned into
    // radians, so the same path object can be drawn repeatedly.
    cairo_new_path(cr);
    for (const CGraphicsPath::Arc& a : path->getArcs()) {
        addEllipseArc(cr, a.bounds, a.startDeg * M_PI / 180, a.endDeg * M_PI / 180, a.clockwise);
    }
    if (mode == kPathFilled) {
        applyMode();
        applyColor(state.fillColor);
        cairo_fill(cr);
    } else {
        applyLine();
        cairo_stroke(cr);
    }
}

void CDrawContext::saveState()
{
    if (state.font) {
        state.font->remember(); // the saved copy holds its own reference
    }
    // The toolkit's state and cairo's are pushed together and must be popped together, or clip and
    // translation would no longer match the colours and font.
    saved.push_back(state);
    cairo_save(cr);
}

void CDrawContext::restoreState()
{
    // A restore without a save is ignored; an unmatched cairo_restore would put the context into
    // an error state.
    if (saved.empty()) {
        return;
    }
    // Only the outgoing font is released. The popped copy brings along the reference taken in
    // saveState(), so it needs no new one.
    if (state.font) {
        state.font->forget();
    }
    state = saved.back();
    saved.pop_back();
    cairo_restore(cr);
}

void CDrawContext::unwindStates()
{
    while (!saved.empty()) {
        restoreState();
    }
}

void CDrawContext::translate(CCoord dx, CCoord dy)
{
    cairo_translate(cr, dx, dy);
}

void CDrawContext::clipRect(const CRect& r)
{
    cairo_new_path(cr);
    // Negative sizes become zero and clip everything away; cairo would otherwise take them as a
    // rectangle extending to the other side.
    cairo_rectangle(cr, r.left, r.top, std::max(r.getWidth(), 0.0), std::max(r.getHeight(), 0.0));
    cairo_clip(cr);
}

CRect CDrawContext::getClipRect() const
{
    double x1, y1, x2, y2;
    // The extents come back in current user coordinates, so they shift with translate().
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return CRect(x1, y1, x2, y2);
}

} // namespace VSTGUI
