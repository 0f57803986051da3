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

// The selectors' faces: the closed strip a little darker than the open list.
constexpr Rgb kStripFace = grey(242);
constexpr Rgb kListFace = grey(252);
constexpr Rgb kListTitle = grey(70);

// The closed selector: one sub-image per model, its name on a light face with a small arrow
// that says it opens.
bool selectorStrip(const std::string& folder, const char* name,
                   const std::vector<std::string>& models)
{
    const int height = kRowHeight * static_cast<int>(models.size());
    return image(folder + "/" + name, kSelectorWidth, height, [&](cairo_t* cr) {
        for (size_t k = 0; k < models.size(); ++k) {
            const double y = static_cast<double>(k) * kRowHeight;
            fill(cr, 0, y, kSelectorWidth, kRowHeight, kStripFace);
            outline(cr, 0, y, kSelectorWidth, kRowHeight, kEdge);
            label(cr, models[k], 1, y, kSelectorWidth - 8, kRowHeight, kInk, 7.5);
            cairo_set_source_rgb(cr, kSoftInk.r, kSoftInk.g, kSoftInk.b);
            cairo_move_to(cr, kSelectorWidth - 8, y + 8);
            cairo_line_to(cr, kSelectorWidth - 3, y + 8);
            cairo_line_to(cr, kSelectorWidth - 5.5, y + 11);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    });
}

// The open selector over the whole control: a title row where the strip lies, then one row
// per model; transparent below, so the meters stay visible. The title reaches up to the
// control's top, over the whole strip (2 below the top) although the list's rows start 5
// below it: nothing of the closed strip shows above the open list.
bool selectorList(const std::string& folder, const char* name, const char* title,
                  const std::vector<std::string>& models)
{
    return image(folder + "/" + name, kSelectorWidth, kSelectorHeight, [&](cairo_t* cr) {
        const int rows = static_cast<int>(models.size()) + 1;
        const double bottom = kListTop + rows * kRowHeight;
        fill(cr, 0, 0, kSelectorWidth, bottom, kListFace);
        fill(cr, 0, 0, kSelectorWidth, kListTop + kRowHeight, kListTitle);
        label(cr, title, 2, kListTop, kSelectorWidth - 4, kRowHeight, grey(250), 8.5, true);
        for (size_t k = 0; k < models.size(); ++k) {
            const double y = kListTop + static_cast<double>(k + 1) * kRowHeight;
            label(cr, models[k], 2, y, kSelectorWidth - 4, kRowHeight, kInk, 8);
        }
        outline(cr, 0, 0, kSelectorWidth, bottom, kListTitle);
    });
}

// A two-state button: off above, on (lit) below. Each state's face spans rows 1 to 15 of its
// 18: the panel's lower row overlaps the upper one by two rows, and the 1-row gaps keep the
// two faces apart. The panel stands at x 8.5, so column 51 is drawn half covered: it is left
// clear, as is column 0, and the face reads the same at either edge.
bool soloButton(const std::string& folder, const char* name, const char* text)
{
    return image(folder + "/" + name, kButtonWidth, 2 * kButtonHeight, [&](cairo_t* cr) {
        const Rgb faces[2] = {grey(236), {0.96, 0.70, 0.22}};
        const Rgb inks[2] = {kInk, {0.10, 0.06, 0.0}};
        for (int state = 0; state < 2; ++state) {
            const double y = state * kButtonHeight + 1;
            fill(cr, 1, y, kButtonWidth - 2, kButtonHeight - 3, grey(90));
            fill(cr, 2, y + 1, kButtonWidth - 4, kButtonHeight - 5, faces[state]);
            label(cr, text, 2, y + 1, kButtonWidth - 4, kButtonHeight - 5, inks[state], 8.5, true);
        }
    });
}

// The clip LED: unlit above, lit below, on the dark well behind the meters.
bool peakLed(const std::string& folder)
{
    return image(folder + "/peakLED.png", kLedWidth, 2 * kLedHeight, [](cairo_t* cr) {
        const Rgb colours[2] = {{0.30, 0.07, 0.06}, {1.0, 0.14, 0.08}};
        for (int state = 0; state < 2; ++state) {
            const double y = state * kLedHeight;
            fill(cr, 0, y, kLedWidth, kLedHeight, kWell);
            fill(cr, 2, y + 3, kLedWidth - 4, kLedHeight - 6, colours[state]);
        }
    });
}

// The gain panel's caption: "GAIN" in the panel's ink on a transparent ground, over the
// window's light panel.
bool gainCaption(const std::string& folder)
{
    return image(folder + "/gain.png", kCaptionWidth, kCaptionHeight, [](cairo_t* cr) {
        label(cr, "GAIN", 0, 0, kCaptionWidth - 4, kCaptionHeight, kSoftInk, 8, true);
    });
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
