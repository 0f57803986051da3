// Draws every editor image of our own into a folder (the repository's resources/):
//   tessavine-editor-images <folder>
#include "Drawing.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>

namespace editor_images {

namespace {

// One face for every image, named, so that the images do not change with whatever other
// fonts a machine has.
constexpr const char kFace[] = "DejaVu Sans";

void selectFace(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, kFace, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

} // namespace

double text(cairo_t* cr, const std::string& s, double x, double y, Rgb c, double size, bool bold,
            Align align)
{
    selectFace(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double left = x;
    if (align == Align::centre) {
        left = x - e.width / 2 - e.x_bearing;
    } else if (align == Align::right) {
        left = x - e.width - e.x_bearing;
    }
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, s.c_str());
    return e.x_advance;
}

void label(cairo_t* cr, const std::string& s, double x, double y, double w, double h, Rgb c,
           double size, bool bold)
{
    selectFace(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, x + (w - e.width) / 2 - e.x_bearing, y + (h - e.height) / 2 - e.y_bearing);
    cairo_show_text(cr, s.c_str());
}

bool writePng(cairo_surface_t* surface, const std::string& path)
{
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok)
        std::fprintf(stderr, "tessavine-editor-images: cannot write %s\n", path.c_str());
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace editor_images

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessavine-editor-images <folder>\n");
        return 2;
    }
    using namespace editor_images;
    const std::string folder = argv[1];
    bool ok = drawPanelImages(folder);
    ok = drawWindowImages(folder) && ok;
    ok = drawKnobImages(folder) && ok;
    ok = drawBackgrounds(folder) && ok;
    // The font caches go with the process, so that leak checkers see a clean one.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
