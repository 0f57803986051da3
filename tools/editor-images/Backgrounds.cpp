// The editions' window backgrounds (back.png, 780 x 380): the panel with the microphone
// columns' titles, wells and meter scales, and the graph's field with the scales a reader
// needs. Every scale is placed by the mapping the editor itself draws with: frequencies by the
// graph's frequency axis, Types by the pattern curve's (Type 1 on the top edge, 0 on the
// bottom one), decibels by the response plot's (+20 dB top, -20 dB bottom) and the meters'
// (exp(0.04 dB) of 17 segments), the polar references by the polar plots' places and radius.
#include "Drawing.h"

#include "editor/FrequencyAxis.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace editor_images {
namespace {

// The pattern graph's place in the window.
constexpr double kGraphLeft = 181;
constexpr double kGraphTop = 54;
constexpr double kGraphWidth = 580;
constexpr double kGraphHeight = 290;
constexpr double kGraphRight = kGraphLeft + kGraphWidth;
constexpr double kGraphBottom = kGraphTop + kGraphHeight;

// The meters: 171 high from y 86, 17 segments, value exp(0.04 dB).
constexpr double kMeterTop = 86;
constexpr double kMeterBottom = 257;
constexpr int kMeterSegments = 17;

constexpr Rgb kMajorGrid = grey(212);
constexpr Rgb kMinorGrid = grey(230);
constexpr Rgb kPolarRing = grey(218);

// The curves' inks as the plots draw them (red, green, blue, alpha out of 255) and widths.
struct Ink
{
    double r, g, b, a, width;
};

struct Column
{
    const char* title;
    double centre;                  // of the selector above it
    std::vector<double> meterLefts; // each meter is 21 wide
    std::vector<const char*> meterNames;
};

struct Layout
{
    const char* product;
    std::vector<Column> columns;
    double scaleCentre; // of the meter scale between the two columns
};

int pixel(double coordinate)
{
    return static_cast<int>(std::floor(coordinate));
}

double frequencyX(double hz)
{
    return kGraphLeft + VSTGUI::FrequencyToPixel(hz);
}

// The pattern curve draws 1 - Type at H x (1 - Type) below the top edge.
double typeY(double type)
{
    return kGraphTop + kGraphHeight * (1 - type);
}

// The response plot: d dB at d H / -40 + H / 2.
double decibelY(double db)
{
    return kGraphTop + db * kGraphHeight / -40 + kGraphHeight * 0.5;
}

// The top of the lit column of a meter showing a peak of db: whole segments only.
double meterLevelY(double db)
{
    const int lit = static_cast<int>(std::floor(std::exp(0.04 * db) * kMeterSegments));
    return kMeterBottom - lit * (kMeterBottom - kMeterTop) / kMeterSegments;
}

void header(cairo_t* cr, const char* product)
{
    const double advance = text(cr, product, kGraphLeft, 30, kInk, 20, true);
    text(cr, "microphone pattern", kGraphLeft + advance + 10, 30, kSoftInk, 12);
    text(cr, "credits", 706, 28, kAccent, 11, false, Align::centre);
    text(cr, "help", 30, 371, kAccent, 11, false, Align::centre);
}

// The four curves of the graph, each with a swatch in its own ink, on the row above it.
void legend(cairo_t* cr)
{
    const struct
    {
        const char* name;
        Ink ink;
    } entries[] = {
        {"pattern", {127, 127, 127, 255, 2}},
        {"free field", {0, 0, 240, 250, 1.5}},
        {"diffuse field", {60, 60, 200, 160, 1.5}},
        {"proximity filter", {12, 12, 12, 40, 1}},
    };
    double x = kGraphLeft;
    const double y = 47;
    for (const auto& entry : entries) {
        cairo_set_source_rgba(cr, entry.ink.r / 255, entry.ink.g / 255, entry.ink.b / 255,
                              entry.ink.a / 255);
        cairo_set_line_width(cr, entry.ink.width);
        cairo_move_to(cr, x, y - 3.5);
        cairo_line_to(cr, x + 16, y - 3.5);
        cairo_stroke(cr);
        x += 20 + text(cr, entry.name, x + 20, y, kSoftInk, 8.5) + 14;
    }
}

void graphField(cairo_t* cr)
{
    fill(cr, kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight, kField);

    // Types a quarter apart (the cardioid line is also the responses' 0 dB).
    for (double type : {0.75, 0.5, 0.25}) {
        const int y = pixel(typeY(type));
        hairline(cr, pixel(kGraphLeft), y, pixel(kGraphRight) - 1, y,
                 type == 0.5 ? kMajorGrid : kMinorGrid);
    }
    // Decades stronger than the steps between them.
    const struct
    {
        double hz;
        bool decade;
    } lines[] = {{50, false},  {100, true},   {200, false},  {500, false},
                 {1000, true}, {2000, false}, {5000, false}, {10000, true}};
    for (const auto& line : lines) {
        const int x = pixel(frequencyX(line.hz));
        hairline(cr, x, pixel(kGraphTop), x, pixel(kGraphBottom) - 1,
                 line.decade ? kMajorGrid : kMinorGrid);
    }

    // The polar plots: 120 x 120 at these places of the graph, radius 58 (half the height
    // less 2, whole pixels); rings at full and half radius, the frequency above each.
    const struct
    {
        double left;
        const char* name;
    } polars[] = {{74, "100 Hz"}, {268, "1 kHz"}, {462, "10 kHz"}};
    for (const auto& polar : polars) {
        const double cx = kGraphLeft + polar.left + 60;
        const double cy = kGraphTop + 84.5 + 60;
        cairo_set_source_rgb(cr, kPolarRing.r, kPolarRing.g, kPolarRing.b);
        cairo_set_line_width(cr, 1);
        for (double r : {58.0, 29.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        }
        cairo_stroke(cr);
        text(cr, polar.name, cx, cy - 58 - 5, kSoftInk, 8.5, false, Align::centre);
    }
    outline(cr, kGraphLeft - 1, kGraphTop - 1, kGraphWidth + 2, kGraphHeight + 2, kEdge);
}

void frequencyScale(cairo_t* cr)
{
    const struct
    {
        double hz;
        const char* name;
        Align align;
    } marks[] = {{20, "20 Hz", Align::left},    {50, "50", Align::centre},
                 {100, "100", Align::centre},   {200, "200", Align::centre},
                 {500, "500", Align::centre},   {1000, "1k", Align::centre},
                 {2000, "2k", Align::centre},   {5000, "5k", Align::centre},
                 {10000, "10k", Align::centre}, {20000, "20 kHz", Align::right}};
    const int below = pixel(kGraphBottom) + 1;
    for (const auto& mark : marks) {
        const double x = frequencyX(mark.hz);
        hairline(cr, pixel(x), below, pixel(x), below + 2, kEdge);
        text(cr, mark.name, x, kGraphBottom + 12, kSoftInk, 8.5, false, mark.align);
    }
}

// The Type at the left edge: omni at 1 (top), cardioid at 0.5, figure-eight at 0 (bottom);
// the decibels of the responses at the right edge.
void sideScales(cairo_t* cr)
{
    text(cr, "Type", kGraphLeft - 5, 47, kSoftInk, 8.5, true, Align::right);
    const struct
    {
        double type;
        const char* name;
        const char* value;
        double baseline; // of the name; the value goes 9 below
    } types[] = {{1, "omni", "1", typeY(1) + 8},
                 {0.5, "cardioid", "0.5", typeY(0.5) - 2},
                 {0, "eight", "0", typeY(0) - 11}};
    for (const auto& t : types) {
        const int y = std::min(pixel(typeY(t.type)), pixel(kGraphBottom) - 1);
        hairline(cr, pixel(kGraphLeft) - 5, y, pixel(kGraphLeft) - 2, y, kEdge);
        text(cr, t.name, kGraphLeft - 6, t.baseline, kInk, 8.5, false, Align::right);
        text(cr, t.value, kGraphLeft - 6, t.baseline + 9, kSoftInk, 8, false, Align::right);
    }

    text(cr, "dB", kGraphRight + 10, 47, kSoftInk, 8.5, true, Align::centre);
    const struct
    {
        double db;
        const char* name;
    } levels[] = {{20, "+20"}, {10, "+10"}, {0, "0"}, {-10, "-10"}, {-20, "-20"}};
    for (const auto& level : levels) {
        const double y = decibelY(level.db);
        const double baseline = level.db == 20 ? y + 7 : level.db == -20 ? y - 1 : y + 3;
        text(cr, level.name, kWindowWidth - 2, baseline, kSoftInk, 7, false, Align::right);
    }
}

// A dark well behind each column's LEDs and meters, the column's title above its selector
// (and L and R over the stereo meters), and the meters' decibel marks between the columns.
void microphoneColumns(cairo_t* cr, const Layout& layout)
{
    for (const Column& column : layout.columns) {
        const double left = column.meterLefts.front() - 2;
        const double right = column.meterLefts.back() + 21 + 2;
        fill(cr, left, 72, right - left, 186, kWell);
        text(cr, column.title, column.centre, 30, kInk, 9, true, Align::centre);
        for (size_t m = 0; m < column.meterNames.size(); ++m) {
            text(cr, column.meterNames[m], column.meterLefts[m] + 10.5, 47, kSoftInk, 8.5, true,
                 Align::centre);
        }
    }
    const struct
    {
        double db;
        const char* name;
    } marks[] = {{0, "0"},     {-6, "-6"},   {-12, "-12"}, {-20, "-20"},
                 {-30, "-30"}, {-40, "-40"}, {-60, "-60"}};
    for (const auto& mark : marks) {
        const double y = meterLevelY(mark.db);
        text(cr, mark.name, layout.scaleCentre, y + 2.5, kSoftInk, 7, false, Align::centre);
    }
    text(cr, "dB", layout.scaleCentre, kMeterBottom, kSoftInk, 7, true, Align::centre);

    text(cr, "solo", 71, 289, kSoftInk, 8.5, false, Align::centre);
    text(cr, "proximity", 72, 341, kInk, 8.5, false, Align::right);
}

void background(cairo_t* cr, const Layout& layout)
{
    fill(cr, 0, 0, kWindowWidth, kWindowHeight, kPanel);
    header(cr, layout.product);
    legend(cr);
    graphField(cr);
    frequencyScale(cr);
    sideScales(cr);
    microphoneColumns(cr, layout);
}

} // namespace

bool drawBackgrounds(const std::string& folder)
{
    // The meters' places of each edition's layout.
    const Layout stereo = {
        "Tessavine Stereo",
        {{"OMNI", 38, {17, 42}, {"L", "R"}}, {"EIGHT", 107, {85, 110}, {"L", "R"}}},
        74};
    const Layout mono = {"Tessavine", {{"OMNI", 38, {30}, {}}, {"EIGHT", 107, {96}, {}}}, 73.5};
    std::error_code made;
    std::filesystem::create_directories(folder + "/stereo", made);
    std::filesystem::create_directories(folder + "/mono", made);
    bool ok = image(folder + "/stereo/back.png", kWindowWidth, kWindowHeight,
                    [&](cairo_t* cr) { background(cr, stereo); });
    ok = image(folder + "/mono/back.png", kWindowWidth, kWindowHeight,
               [&](cairo_t* cr) { background(cr, mono); }) &&
         ok;
    return ok;
}

} // namespace editor_images
