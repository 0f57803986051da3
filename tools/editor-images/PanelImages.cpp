// The editor panels' images: the microphone selectors' strips and lists, the solo buttons, the
// clip LED and the mono gain panel's caption, at the sizes their controls expect.
#include "Drawing.h"

#include <cstdio>
#include <string>
#include <vector>

namespace editor_images {
namespace {

// One selector row and strip sub-image: 56 wide, 18 high (the list's rows start 5 below the
// control's top, the strip 2 below it).
constexpr int kSelectorWidth = 56;
constexpr int kRowHeight = 18;
constexpr int kListTop = 5;
constexpr int kSelectorHeight = 205;
// A solo button: 52 x 18 for each state. A clip LED: 21 x 13 for each state.
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 18;
constexpr int kLedWidth = 21;
constexpr int kLedHeight = 13;
// The mono gain panel's caption beside its knob: 32 x 11.
constexpr int kCaptionWidth = 32;
constexpr int kCaptionHeight = 11;

const Rgb kPanel{0.82, 0.82, 0.80};
const Rgb kInk{0.10, 0.10, 0.10};

// Text centred in the box.
void label(cairo_t* cr, const std::string& text, double x, double y, double w, double h, Rgb c,
           double size, bool bold = false)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, x + (w - e.width) / 2 - e.x_bearing, y + (h - e.height) / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

bool write(cairo_surface_t* surface, const std::string& folder, const char* name)
{
    return writePng(surface, folder + "/" + name);
}

cairo_surface_t* canvas(int width, int height)
{
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// The closed selector: one sub-image per model, its name on a light field.
bool selectorStrip(const std::string& folder, const char* name,
                   const std::vector<std::string>& models)
{
    cairo_surface_t* s = canvas(kSelectorWidth, kRowHeight * static_cast<int>(models.size()));
    cairo_t* cr = cairo_create(s);
    for (size_t k = 0; k < models.size(); ++k) {
        const double y = static_cast<double>(k) * kRowHeight;
        fill(cr, 0, y, kSelectorWidth, kRowHeight, kPanel);
        outline(cr, 0, y, kSelectorWidth, kRowHeight, {0.35, 0.35, 0.35});
        label(cr, models[k], 2, y, kSelectorWidth - 4, kRowHeight, kInk, 8.5);
    }
    cairo_destroy(cr);
    return write(s, folder, name);
}

// The open selector over the whole control: a title row where the strip lies, then one row
// per model; transparent below, so the meters stay visible.
bool selectorList(const std::string& folder, const char* name, const char* title,
                  const std::vector<std::string>& models)
{
    cairo_surface_t* s = canvas(kSelectorWidth, kSelectorHeight);
    cairo_t* cr = cairo_create(s);
    const int rows = static_cast<int>(models.size()) + 1;
    fill(cr, 0, kListTop, kSelectorWidth, rows * kRowHeight, {0.95, 0.95, 0.93});
    fill(cr, 0, kListTop, kSelectorWidth, kRowHeight, {0.30, 0.30, 0.32});
    label(cr, title, 2, kListTop, kSelectorWidth - 4, kRowHeight, {0.95, 0.95, 0.95}, 8.5, true);
    for (size_t k = 0; k < models.size(); ++k) {
        const double y = kListTop + static_cast<double>(k + 1) * kRowHeight;
        label(cr, models[k], 2, y, kSelectorWidth - 4, kRowHeight, kInk, 8.5);
    }
    outline(cr, 0, kListTop, kSelectorWidth, rows * kRowHeight, {0.30, 0.30, 0.32});
    cairo_destroy(cr);
    return write(s, folder, name);
}

// A two-state button: off above, on (lit) below.
bool soloButton(const std::string& folder, const char* name, const char* text)
{
    cairo_surface_t* s = canvas(kButtonWidth, 2 * kButtonHeight);
    cairo_t* cr = cairo_create(s);
    const Rgb faces[2] = {{0.55, 0.55, 0.55}, {0.98, 0.72, 0.20}};
    const Rgb inks[2] = {{0.15, 0.15, 0.15}, {0.10, 0.05, 0.0}};
    for (int state = 0; state < 2; ++state) {
        const double y = state * kButtonHeight;
        fill(cr, 1, y + 1, kButtonWidth - 2, kButtonHeight - 2, faces[state]);
        outline(cr, 1, y + 1, kButtonWidth - 2, kButtonHeight - 2, {0.2, 0.2, 0.2});
        label(cr, text, 1, y + 1, kButtonWidth - 2, kButtonHeight - 2, inks[state], 9, true);
    }
    cairo_destroy(cr);
    return write(s, folder, name);
}

// The clip LED: unlit above, lit below.
bool peakLed(const std::string& folder)
{
    cairo_surface_t* s = canvas(kLedWidth, 2 * kLedHeight);
    cairo_t* cr = cairo_create(s);
    const Rgb colours[2] = {{0.30, 0.05, 0.05}, {1.0, 0.12, 0.08}};
    for (int state = 0; state < 2; ++state) {
        const double y = state * kLedHeight;
        fill(cr, 1, y + 3, kLedWidth - 2, kLedHeight - 6, colours[state]);
        outline(cr, 1, y + 3, kLedWidth - 2, kLedHeight - 6, {0.1, 0.1, 0.1});
    }
    cairo_destroy(cr);
    return write(s, folder, "peakLED.png");
}

// The gain panel's caption: "GAIN" in light ink on a transparent ground, over the window's
// dark background.
bool gainCaption(const std::string& folder)
{
    cairo_surface_t* s = canvas(kCaptionWidth, kCaptionHeight);
    cairo_t* cr = cairo_create(s);
    label(cr, "GAIN", 0, 0, kCaptionWidth - 4, kCaptionHeight, {0.75, 0.75, 0.75}, 8.5, true);
    cairo_destroy(cr);
    return write(s, folder, "gain.png");
}

} // namespace

bool drawPanelImages(const std::string& folder)
{
    // The models in the order of the data file's lists.
    const std::vector<std::string> omni = {"Omni Small", "Omni Large"};
    const std::vector<std::string> eight = {"KRT 8", "KRT 4C"};
    bool ok = selectorStrip(folder, "omniText.png", omni);
    ok = selectorList(folder, "omniSelector.png", "Omni", omni) && ok;
    ok = selectorStrip(folder, "eightText.png", eight) && ok;
    ok = selectorList(folder, "eightSelector.png", "Eight", eight) && ok;
    ok = soloButton(folder, "PreButton.png", "PRE") && ok;
    ok = soloButton(folder, "PostButton.png", "POST") && ok;
    ok = peakLed(folder) && ok;
    ok = gainCaption(folder) && ok;
    return ok;
}

} // namespace editor_images
