#pragma once

// Small drawing helpers shared by the image generators (cairo, 8-bit ARGB surfaces).
#include <cairo.h>

#include <string>

namespace editor_images {

struct Rgb
{
    double r, g, b;
};

inline void fill(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// A one-pixel outline inside the rectangle.
inline void outline(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
}

// Writes the surface as PNG and destroys it; says so on standard error when it cannot.
bool writePng(cairo_surface_t* surface, const std::string& path);

// Each family of images, written into folder; false when any file could not be written.
bool drawPanelImages(const std::string& folder);
bool drawWindowImages(const std::string& folder);
bool drawKnobImages(const std::string& folder);

} // namespace editor_images
