// PNG bitmaps from the bundle's resource folder.
#include <vstgui/CBitmap.h>
#include <vstgui/CDrawContext.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>

namespace VSTGUI {

namespace {

// Loads PNG images into cairo surfaces and draws them at their own size. A process-wide folder
// string is joined to the resource name inside the constructor, so the folder has to be set before
// a bitmap is made; changing it later does not reload anything. A bitmap without an image reports
// a size of zero and draws nothing.
std::string& resourceFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

void setResourceFolder(const std::string& folder)
{
    resourceFolder() = folder;
}

const std::string& getResourceFolder()
{
    return resourceFolder();
}

CBitmap::CBitmap(const CResourceDescription& desc) : desc(desc)
{
    const std::string& folder = resourceFolder();
    const std::string path = folder.empty() ? desc.getName() : folder + "/" + desc.getName();
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface instead of null, so the status has to be asked,
    // and that surface is still released.
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "vstgui stand-in: cannot load bitmap \"%s\" (%s): %s\n",
                     desc.getName(), path.c_str(),
                     cairo_status_to_string(cairo_surface_status(loaded)));
        cairo_surface_destroy(loaded);
        return;
    }
    image = loaded;
}

CBitmap::~CBitmap()
{
    if (image) {
        cairo_surface_destroy(image);
    }
}

CCoord CBitmap::getWidth() const
{
    return image ? cairo_image_surface_get_width(image) : 0;
}

CCoord CBitmap::getHeight() const
{
    return image ? cairo_image_surface_get_height(image) : 0;
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset, float alpha)
{
    if (image == nullptr || context == nullptr || dest.isEmpty()) {
        return;
    }
    cairo_t* cr = context->getCairo();
    cairo_save(cr);
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    // The image is shifted against dest so that offset picks its first visible pixel: with
    // dest.top 10 and offset.y 40 the image starts at -30, and its row 40 lands on the top edge of
    // dest.
    cairo_set_source_surface(cr, image, dest.left - offset.x, dest.top - offset.y);
    // Images are never scaled: nearest-neighbour keeps them crisp at half-pixel places, and
    // no extension means nothing is drawn beyond the image's edges.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

bool CBitmap::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CBitmap") == 0 || CBaseObject::isTypeOf(s);
}

} // namespace VSTGUI
