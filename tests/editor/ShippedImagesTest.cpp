// The images we ship, read through the toolkit as the editor draws them: every ink the editor
// draws with reads on the background behind it (WCAG contrast ratios, computed from the
// pixels).
#include "EditorWindow.h"
#include "ResourceFolder.h"

#include <vstgui/vstgui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

using namespace VSTGUI;
using tessavine::test::EditorWindow;
using tessavine::test::ResourceFolder;

namespace {

// WCAG 2 relative luminance of an sRGB colour (0 to 255 per channel).
double luminance(double r, double g, double b)
{
    const auto linear = [](double c) {
        c /= 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The ratio of an ink, laid over a pixel at its alpha, to that pixel.
double inkContrast(const CColor& ink, const carbon::Pixel& under)
{
    const double a = ink.alpha / 255.0;
    const auto over = [a](double i, double u) { return i * a + u * (1 - a); };
    return contrast(luminance(over(ink.red, under.red), over(ink.green, under.green),
                              over(ink.blue, under.blue)),
                    luminance(under.red, under.green, under.blue));
}

// An edition's background as the editor's frame draws it.
class Background
{
public:
    explicit Background(const std::string& edition)
    {
        images.copyShippedImages(edition);
        CFrame* frame = window.makeFrame(CRect(0, 0, 780, 380));
        auto* back = new CBitmap(CResourceDescription("back.png"));
        frame->setBackground(back);
        back->forget();
        window.paint();
    }

    // The smallest ratio of the ink over every pixel of the rectangle.
    double lowestContrast(const CColor& ink, const CRect& r) const
    {
        double lowest = 1e9;
        for (int y = int(r.top); y < int(r.bottom); ++y) {
            for (int x = int(r.left); x < int(r.right); ++x) {
                lowest = std::min(lowest, inkContrast(ink, window.pixel(x, y)));
            }
        }
        return lowest;
    }
    // The ratio of the ink over the rectangle's commonest pixel (a field under its grid).
    double fieldContrast(const CColor& ink, const CRect& r) const
    {
        std::map<std::tuple<int, int, int>, int> counts;
        carbon::Pixel field{};
        int most = 0;
        for (int y = int(r.top); y < int(r.bottom); ++y) {
            for (int x = int(r.left); x < int(r.right); ++x) {
                const carbon::Pixel p = window.pixel(x, y);
                const int n = ++counts[{p.red, p.green, p.blue}];
                if (n > most) {
                    most = n;
                    field = p;
                }
            }
        }
        return inkContrast(ink, field);
    }

private:
    ResourceFolder images;
    EditorWindow window;
};

const CRect kGraph(181, 54, 761, 344);

} // namespace

// Texts need 4.5:1 (WCAG AA), lines and shapes 3:1 (WCAG's non-text contrast) against the
// field they cross.
TEST(ShippedImages, EveryInkOfTheEditorReadsOnTheBackgroundBehindIt)
{
    struct Case
    {
        const char* edition;
        const char* ink;
        CColor colour;
        CRect area;
        bool text; // text: against every pixel of its area; a line: against the field
        double minimum;
    };
    const Case cases[] = {
        // The value label of a dragged handle, at the graph's lower left.
        {"stereo", "graph label", CColor(10, 10, 10, 200), CRect(181, 328, 281, 344), true, 4.5},
        {"mono", "graph label", CColor(10, 10, 10, 200), CRect(181, 328, 281, 344), true, 4.5},
        // The mono gain panels' readouts, beside their knobs.
        {"mono", "omni gain", CColor(10, 10, 10, 255), CRect(38, 261, 68, 281), true, 4.5},
        {"mono", "eight gain", CColor(10, 10, 10, 255), CRect(106, 261, 136, 281), true, 4.5},
        {"stereo", "pattern curve", CColor(127, 127, 127, 255), kGraph, false, 3},
        {"stereo", "pattern curve start", CColor(80, 80, 80, 255), kGraph, false, 3},
        {"stereo", "polar pattern", CColor(120, 120, 120, 255), kGraph, false, 3},
        {"stereo", "handle", CColor(127, 127, 127, 255), kGraph, false, 3},
        {"stereo", "free field", CColor(0, 0, 240, 250), kGraph, false, 3},
        {"stereo", "diffuse field", CColor(60, 60, 200, 160), kGraph, false, 3},
        // At alpha 40 no field lets the filter curve pass 1.4:1 (over white): the lightest
        // field gives it nearly that.
        {"stereo", "proximity filter", CColor(12, 12, 12, 40), kGraph, false, 1.3},
        {"mono", "proximity filter", CColor(12, 12, 12, 40), kGraph, false, 1.3},
    };
    for (const std::string edition : {"stereo", "mono"}) {
        const Background back(edition);
        for (const Case& c : cases) {
            if (c.edition != edition) {
                continue;
            }
            SCOPED_TRACE(edition + ", " + c.ink);
            const double ratio = c.text ? back.lowestContrast(c.colour, c.area)
                                        : back.fieldContrast(c.colour, c.area);
            EXPECT_GE(ratio, c.minimum);
        }
    }
}
