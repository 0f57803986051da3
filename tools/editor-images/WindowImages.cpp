// Draws the editor window's images at the sizes the window's layout expects: the background,
// the level meter's lit and unlit images, the proximity button's two states, and each
// edition's credits and help pictures (shown over the whole window).
#include "Drawing.h"

#include <cstdio>
#include <string>
#include <vector>

namespace editor_images {
namespace {

constexpr int kWindowWidth = 780;
constexpr int kWindowHeight = 380;
// A meter: 21 x 171 in 17 segments of about 10 pixels, lit from the bottom.
constexpr int kMeterWidth = 21;
constexpr int kMeterHeight = 171;
constexpr int kMeterSegments = 17;
// The proximity button: 52 x 17.5 per state, off above on.
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 35;

const Rgb kPanel{0.20, 0.22, 0.25};
const Rgb kGraphBack{0.10, 0.11, 0.13};
const Rgb kInk{0.88, 0.88, 0.85};
const Rgb kDim{0.55, 0.57, 0.60};
const Rgb kAccent{0.95, 0.70, 0.25};

// Text with its left edge at x and its baseline at y; centred on x when centred. Answers the
// text's advance.
double text(cairo_t* cr, const std::string& s, double x, double y, Rgb c, double size,
            bool bold = false, bool centred = false)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
    cairo_show_text(cr, s.c_str());
    return e.x_advance;
}

template <typename Draw> bool image(const std::string& path, int width, int height, Draw draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    return writePng(surface, path);
}

// The window's background: the left strip with its column titles, the graph's dark field, the
// product name, and the marks of the credits and help areas.
void background(cairo_t* cr, const std::string& product)
{
    fill(cr, 0, 0, kWindowWidth, kWindowHeight, kPanel);
    fill(cr, 181, 54, 580, 290, kGraphBack);
    outline(cr, 180, 53, 582, 292, kDim);
    const double advance = text(cr, product, 181, 36, kInk, 22, true);
    text(cr, "microphone pattern", 181 + advance + 10, 36, kDim, 13);
    text(cr, "omni", 38, 46, kDim, 10, false, true);
    text(cr, "eight", 107, 46, kDim, 10, false, true);
    fill(cr, 10, 258, 125, 0.8, kDim);
    text(cr, "solo", 71, 289, kDim, 9, false, true);
    text(cr, "proximity", 40, 341, kDim, 9, false, true);
    text(cr, "credits", 706, 28, kAccent, 12, false, true);
    text(cr, "help", 30, 371, kAccent, 11, false, true);
}

void meter(cairo_t* cr, bool lit)
{
    fill(cr, 0, 0, kMeterWidth, kMeterHeight, {0.05, 0.05, 0.06});
    const double segment = double(kMeterHeight) / kMeterSegments;
    for (int k = 0; k < kMeterSegments; ++k) {
        // Segment 0 at the bottom: green, the top three amber and red.
        const int fromBottom = k;
        Rgb c{0.15, 0.80, 0.30};
        if (fromBottom >= kMeterSegments - 1) {
            c = {0.95, 0.20, 0.15};
        } else if (fromBottom >= kMeterSegments - 4) {
            c = {0.95, 0.75, 0.15};
        }
        const double y = kMeterHeight - (k + 1) * segment + 1;
        fill(cr, 2, y, kMeterWidth - 4, segment - 2, c, lit ? 1.0 : 0.18);
    }
}

void proximityButton(cairo_t* cr)
{
    const double h = kButtonHeight / 2.0;
    for (int state = 0; state < 2; ++state) {
        const double y = state * h;
        fill(cr, 0, y, kButtonWidth, h, state ? kAccent : Rgb{0.32, 0.34, 0.38});
        outline(cr, 0, y, kButtonWidth, h, kDim);
        text(cr, state ? "on" : "off", kButtonWidth / 2.0, y + 12.5,
             state ? Rgb{0.1, 0.1, 0.1} : kInk, 10, true, true);
    }
}

void page(cairo_t* cr, const std::string& title, const std::vector<std::string>& lines)
{
    fill(cr, 0, 0, kWindowWidth, kWindowHeight, {0.12, 0.13, 0.15}, 0.96);
    outline(cr, 8, 8, kWindowWidth - 16, kWindowHeight - 16, kAccent);
    text(cr, title, 40, 60, kInk, 24, true);
    double y = 100;
    for (const std::string& line : lines) {
        text(cr, line, 40, y, kInk, 13);
        y += 22;
    }
    text(cr, "click to close", kWindowWidth / 2.0, kWindowHeight - 24, kDim, 11, false, true);
}

bool editionImages(const std::string& folder, const std::string& suffix, const std::string& product)
{
    bool ok = true;
    ok &=
        image(folder + "/credits" + suffix + ".png", kWindowWidth, kWindowHeight, [&](cairo_t* cr) {
            page(cr, product,
                 {"Brantel", "Changes the directional pattern of a microphone after the",
                  "recording, from its omni and figure-eight capsules.", "Version 1.01"});
        });
    ok &= image(folder + "/help" + suffix + ".png", kWindowWidth, kWindowHeight, [&](cairo_t* cr) {
        page(cr, "Help",
             {"Drag the Low, Mid and High points: across for frequency, up and down",
              "for the pattern (top omni, middle cardioid, bottom figure-eight).",
              "Shift drags all three points; Option-click resets a point.",
              "Choose the microphone models at the top of the left strip.",
              "The knobs set the capsule gains; the solo buttons let you hear the",
              "capsules before or after the pattern weighting; click a clip LED",
              "to put the LEDs out."});
    });
    return ok;
}

} // namespace

bool drawWindowImages(const std::string& folder)
{
    bool ok = true;
    ok &= image(folder + "/back.png", kWindowWidth, kWindowHeight,
                [](cairo_t* cr) { background(cr, "Tessavine"); });
    ok &= image(folder + "/meterOn.png", kMeterWidth, kMeterHeight,
                [](cairo_t* cr) { meter(cr, true); });
    ok &= image(folder + "/meterOff.png", kMeterWidth, kMeterHeight,
                [](cairo_t* cr) { meter(cr, false); });
    ok &= image(folder + "/onOffButton.png", kButtonWidth, kButtonHeight, proximityButton);
    ok &= editionImages(folder, "Stereo", "Tessavine Stereo");
    ok &= editionImages(folder, "Mono", "Tessavine");
    return ok;
}

} // namespace editor_images
