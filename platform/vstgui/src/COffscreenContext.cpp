// Offscreen contexts: transparent image surfaces composited onto another context.
#include <vstgui/COffscreenContext.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>

namespace VSTGUI {

// Draws into an image surface of its own, which create() makes and copyFrom() then paints onto
// another context. The surface lives as long as the cairo context that refers to it, so no
// separate handle is kept.
COffscreenContext::COffscreenContext(cairo_t* cr, CCoord width, CCoord height)
    : CDrawContext(cr), width(width), height(height)
{}

COffscreenContext* COffscreenContext::create(CFrame*, CCoord width, CCoord height)
{
    // Fractional sizes round up so the last partial pixel has room: 10.2 gives 11 pixels, while
    // the stored width stays 10.2. Negative sizes become 0.
    const int w = width > 0 ? static_cast<int>(std::ceil(width)) : 0;
    const int h = height > 0 ? static_cast<int>(std::ceil(height)) : 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_destroy(surface); // cr holds it
    auto* offscreen = new COffscreenContext(cr, width, height);
    cairo_destroy(cr); // the context holds it
    return offscreen;
}

void COffscreenContext::copyFrom(CDrawContext* context, CRect destRect, CPoint srcOffset)
{
    if (context == nullptr) {
        std::fprintf(stderr, "vstgui stand-in: COffscreenContext::copyFrom onto no context\n");
        return;
    }
    if (destRect.isEmpty()) {
        return;
    }
    cairo_surface_t* source = cairo_get_target(getCairo());
    cairo_surface_flush(source);
    cairo_t* dest = context->getCairo();
    cairo_save(dest);
    cairo_new_path(dest);
    cairo_rectangle(dest, destRect.left, destRect.top, destRect.getWidth(), destRect.getHeight());
    cairo_clip(dest);
    // Places the image so that srcOffset falls on the corner of destRect; the clip above cuts off
    // the rest.
    cairo_set_source_surface(dest, source, destRect.left - srcOffset.x, destRect.top - srcOffset.y);
    cairo_pattern_set_filter(cairo_get_source(dest), CAIRO_FILTER_NEAREST);
    cairo_paint(dest);
    cairo_restore(dest);
}

} // namespace VSTGUI
