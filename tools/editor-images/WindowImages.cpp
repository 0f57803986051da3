// Draws the editor window's images other than its background, at the sizes the window's
// layout expects: the level meter's lit and unlit images, the proximity button's two states,
// and each edition's credits and help pictures (shown over the whole window).
#include "Drawing.h"

#include <string>
#include <vector>

namespace editor_images {
namespace {

// A meter: 21 x 171 in 17 segments of about 10 pixels, lit from the bottom.
constexpr int kMeterWidth = 21;
constexpr int kMeterHeight = 171;
constexpr int kMeterSegments = 17;
// The proximity button: 52 wide, each state 17.5 high, off above on. The button's view is
// 17.5 high, so "off" shows rows 0 to 16 and, half covered, row 17; "on" shows rows 17 to 33
// and, half covered, row 34. Row 17 is both states' border: each state reads as a framed face
// whichever half pixel it is drawn at.
constexpr int kButtonWidth = 52;
constexpr int kButtonHeight = 35;
constexpr int kSharedRow = 17;

void meter(cairo_t* cr, bool lit)
{
    fill(cr, 0, 0, kMeterWidth, kMeterHeight, kWell);
    const double segment = double(kMeterHeight) / kMeterSegments;
    for (int k = 0; k < kMeterSegments; ++k) {
        // Segment 0 at the bottom: green; the top one red (full scale), the three below amber.
        Rgb c{0.15, 0.80, 0.30};
        if (k >= kMeterSegments - 1) {
            c = {0.95, 0.20, 0.15};
        } else if (k >= kMeterSegments - 4) {
            c = {0.95, 0.75, 0.15};
        }
        const double y = kMeterHeight - (k + 1) * segment + 1;
        fill(cr, 2, y, kMeterWidth - 4, segment - 2, c, lit ? 1.0 : 0.16);
    }
}

void proximityButton(cairo_t* cr)
{
    const Rgb border = grey(90);
    const struct
    {
        int top, bottom; // the border rows of the state
        Rgb face, ink;
        const char* name;
    } states[] = {{0, kSharedRow, grey(236), kInk, "off"},
                  {kSharedRow, kButtonHeight - 1, {0.96, 0.70, 0.22}, {0.10, 0.06, 0.0}, "on"}};
    for (const auto& s : states) {
        fill(cr, 0, s.top, kButtonWidth, s.bottom - s.top + 1, border);
        fill(cr, 1, s.top + 1, kButtonWidth - 2, s.bottom - s.top - 1, s.face);
        label(cr, s.name, 1, s.top + 1, kButtonWidth - 2, s.bottom - s.top - 1, s.ink, 9.5, true);
    }
}

void page(cairo_t* cr, const std::string& title, const std::vector<std::string>& lines)
{
    fill(cr, 0, 0, kWindowWidth, kWindowHeight, kField);
    outline(cr, 8, 8, kWindowWidth - 16, kWindowHeight - 16, kEdge);
    text(cr, title, 40, 60, kInk, 24, true);
    double y = 100;
    for (const std::string& line : lines) {
        text(cr, line, 40, y, kInk, 13);
        y += 22;
    }
    text(cr, "click to close", kWindowWidth / 2.0, kWindowHeight - 24, kSoftInk, 11, false,
         Align::centre);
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
              "Control drags finely, Shift drags all three points; Option-click resets.",
              "The grey curve is the pattern (Type at the left), the blue lines the models'",
              "free- and diffuse-field responses (dB at the right), the circles the polar",
              "patterns at 100 Hz, 1 kHz and 10 kHz (the front at the top).",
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
