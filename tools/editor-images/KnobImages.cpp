// The gain knob's film strip poti.png: 31 sub-images of 24 x 24 pixels stacked vertically
// (24 x 744). Sub-image k shows a dark disc with a light rim and a pointer at
// 135 + 270 k / 30 degrees (y down, clockwise): k 0 at the lower left, 15 at the top, 30 at the
// lower right.
#include "Drawing.h"

#include <cmath>

namespace editor_images {
namespace {

constexpr int kSize = 24;
constexpr int kFrames = 31;
constexpr double kPi = 3.14159265358979323846;

void knob(cairo_t* cr, double top, double degrees)
{
    const double cx = kSize / 2.0, cy = top + kSize / 2.0;
    cairo_arc(cr, cx, cy, 11, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 150 / 255.0, 150 / 255.0, 155 / 255.0);
    cairo_fill(cr);

    // The face darkens towards the bottom.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, cy - 9.5, 0, cy + 9.5);
    cairo_pattern_add_color_stop_rgb(face, 0, 92 / 255.0, 92 / 255.0, 97 / 255.0);
    cairo_pattern_add_color_stop_rgb(face, 1, 48 / 255.0, 48 / 255.0, 53 / 255.0);
    cairo_arc(cr, cx, cy, 9.5, 0, 2 * kPi);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);

    const double angle = degrees * kPi / 180;
    cairo_set_source_rgb(cr, 240 / 255.0, 240 / 255.0, 240 / 255.0);
    cairo_set_line_width(cr, 2.4);
    cairo_move_to(cr, cx + 3 * std::cos(angle), cy + 3 * std::sin(angle));
    cairo_line_to(cr, cx + 10 * std::cos(angle), cy + 10 * std::sin(angle));
    cairo_stroke(cr);
}

} // namespace

bool drawKnobImages(const std::string& folder)
{
    return image(folder + "/poti.png", kSize, kSize * kFrames, [](cairo_t* cr) {
        for (int k = 0; k < kFrames; ++k)
            knob(cr, k * kSize, 135 + 270.0 * k / (kFrames - 1));
    });
}

} // namespace editor_images
