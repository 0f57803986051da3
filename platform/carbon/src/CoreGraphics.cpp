// Core Graphics contexts as cairo contexts with a counted state stack.
#include <carbon/CGCairo.h>
#include <carbon/Window.h>

#include "CGContextMaker.h"

#include <cstdio>

// `cr` is owned and destroyed with the last holder, while `window` is only borrowed. `depth`
// counts the saves not yet restored.
struct CGContext
{
    cairo_t* cr;
    carbon::Window* window;
    int32_t holders;
    int32_t depth;
};

namespace {

int32_t liveContexts = 0;
int32_t totalDepth = 0;

bool valid(CGContextRef c, const char* call)
{
    if (c == nullptr) {
        std::fprintf(stderr, "carbon stand-in: %s on a null context\n", call);
        return false;
    }
    return true;
}

} // namespace

void CGContextSaveGState(CGContextRef c)
{
    if (!valid(c, "CGContextSaveGState")) {
        return;
    }
    cairo_save(c->cr);
    ++c->depth;
    ++totalDepth;
}

void CGContextRestoreGState(CGContextRef c)
{
    if (!valid(c, "CGContextRestoreGState")) {
        return;
    }
    // cairo_restore without a matching cairo_save puts the cairo context into a lasting error
    // state, so the depth is checked before cairo is called.
    if (c->depth == 0) {
        std::fprintf(stderr, "carbon stand-in: CGContextRestoreGState without a saved state\n");
        return;
    }
    cairo_restore(c->cr);
    --c->depth;
    --totalDepth;
}

void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy)
{
    if (valid(c, "CGContextScaleCTM")) {
        cairo_scale(c->cr, sx, sy);
    }
}

void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty)
{
    if (valid(c, "CGContextTranslateCTM")) {
        cairo_translate(c->cr, tx, ty);
    }
}

CGContextRef CGContextRetain(CGContextRef c)
{
    if (c) {
        ++c->holders;
    }
    return c;
}

void CGContextRelease(CGContextRef c)
{
    // Null leaves before the count is touched. With two holders the count drops to 1 and the
    // context stays; from 1 it reaches 0 and the context is freed.
    if (c == nullptr || --c->holders > 0) {
        return;
    }
    cairo_destroy(c->cr);
    delete c;
    --liveContexts;
}

namespace carbon {

CGContextRef makeWindowContext(Window& window)
{
    cairo_t* cr = cairo_create(window.surface());
    // Core Graphics' base space: origin at the bottom left of the content, y up.
    cairo_matrix_t base;
    // Device y is height minus user y: in a window 200 high, user (10, 0) lands on the bottom edge
    // at (10, 200) and user (10, 200) on the top edge at (10, 0).
    cairo_matrix_init(&base, 1, 0, 0, -1, 0, window.height());
    cairo_set_matrix(cr, &base);
    ++liveContexts;
    // The one holder is the caller. Depth starts at 0 with the base matrix already set, so no
    // restore can pop the flip.
    return new CGContext{cr, &window, 1, 0};
}

Window* contextWindow(CGContextRef c)
{
    return c ? c->window : nullptr;
}

cairo_t* cairoContext(CGContextRef c)
{
    return c ? c->cr : nullptr;
}

int32_t liveContextCount()
{
    return liveContexts;
}

int32_t graphicsStateDepth()
{
    return totalDepth;
}

int32_t graphicsStateDepth(CGContextRef c)
{
    return c ? c->depth : 0;
}

} // namespace carbon
