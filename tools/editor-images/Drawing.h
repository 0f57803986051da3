#pragma once

// Small drawing helpers and the palette shared by the image generators (cairo, 8-bit ARGB
// surfaces). The window is light: the editor's own inks (the graph's label and curves, the
// gain readouts, the handles) are dark, so every field they are drawn on is light.
#include <cairo.h>

#include <string>

namespace editor_images {

struct Rgb
{
    double r, g, b;
};

constexpr Rgb grey(int level)
{
    return {level / 255.0, level / 255.0, level / 255.0};
}

// The window's panel, the graph's field and what is printed on them.
constexpr Rgb kPanel{222 / 255.0, 224 / 255.0, 227 / 255.0};
constexpr Rgb kField{248 / 255.0, 248 / 255.0, 245 / 255.0};
constexpr Rgb kEdge = grey(150);
constexpr Rgb kInk{40 / 255.0, 44 / 255.0, 50 / 255.0};
constexpr Rgb kSoftInk{78 / 255.0, 83 / 255.0, 90 / 255.0};
constexpr Rgb kAccent{125 / 255.0, 70 / 255.0, 0};
// Dark wells behind the meters and LEDs.
constexpr Rgb kWell{28 / 255.0, 30 / 255.0, 34 / 255.0};

// The editor window, whose background and splash pictures fill it.
constexpr int kWindowWidth = 780;
constexpr int kWindowHeight = 380;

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

// A one-pixel line between pixel centres, crisp: (x0, y0) to (x1, y1) in whole pixels.
inline void hairline(cairo_t* cr, int x0, int y0, int x1, int y1, Rgb c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_stroke(cr);
}

enum class Align { left, centre, right };

// Text in the one face every image uses, with its baseline at y and its left edge, centre or
// right edge at x. Answers the text's advance.
double text(cairo_t* cr, const std::string& s, double x, double y, Rgb c, double size,
            bool bold = false, Align align = Align::left);
// Text centred in the box (x, y, w, h).
void label(cairo_t* cr, const std::string& s, double x, double y, double w, double h, Rgb c,
           double size, bool bold = false);

// Makes a width x height image, has draw paint it and writes it as PNG; false (with a
// message) when it cannot be written.
template <typename Draw> bool image(const std::string& path, int width, int height, Draw draw);

// Writes the surface as PNG and destroys it; says so on standard error when it cannot.
bool writePng(cairo_surface_t* surface, const std::string& path);

// Each family of images, written into folder; false when any file could not be written.
bool drawPanelImages(const std::string& folder);
bool drawWindowImages(const std::string& folder);
bool drawKnobImages(const std::string& folder);
// The editions' backgrounds: folder/stereo/back.png and folder/mono/back.png.
bool drawBackgrounds(const std::string& folder);

template <typename Draw> bool image(const std::string& path, int width, int height, Draw draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    return writePng(surface, path);
}

} // namespace editor_images
