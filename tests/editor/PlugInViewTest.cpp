#include "editor/PlugIn_View.h"

#include "EditRecorders.h"
#include "EditorImages.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"
#include "core/MicrophoneBox.h"
#include "editor/CPeakLED.h"
#include "editor/DisplayKnob.h"
#include "editor/ExpandableButton.h"
#include "editor/FreqGraph.h"
#include "editor/FrequencyAxis.h"
#include "editor/Peak2Frame.h"
#include "editor/PolarPlot.h"
#include "editor/SoloFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace VSTGUI;
using Steinberg::Vst::Peak2Frame;
using Steinberg::Vst::PlugIn_View;
using tessavine::test::EditorImages;
using tessavine::test::EditorWindow;
using tessavine::test::RecordingController;
using tessavine::test::ResourceFolder;

namespace {

// Frame children from bottom to top.
enum Child {
    kSolo,
    kLeds,
    kKnobOmniL,
    kKnobOmniR,
    kKnobEightL,
    kKnobEightR,
    kMeterOmniL,
    kMeterOmniR,
    kMeterEightL,
    kMeterEightR,
    kGraph,
    kProximity,
    kCredits,
    kHelp,
    kOmniSelector,
    kEightSelector,
    kChildCount
};

// A model whose polar data has n points at each frequency: the graph's 100 Hz polar plot then
// draws min(omni n, eight n) points, which tells which pair reached the graph.
std::unique_ptr<Microphone> model(const char* name, std::size_t n)
{
    auto mic = std::make_unique<Microphone>(name);
    for (int i = 0; i < 146; ++i) { // flat 0 dB responses on the graph's grid
        mic->freeField->push_back({20.0 * (1.0 + i), 0.0});
        mic->diffuseField->push_back({20.0 * (1.0 + i), 0.0});
    }
    mic->polar100Hz->assign(n, 1.0);
    mic->polar1000Hz->assign(n, 1.0);
    mic->polar10000Hz->assign(n, 1.0);
    return mic;
}

// The view opened and attached in a window of ours, with fixture images (or the images the
// stereo bundle ships) and a microphone store holding two omni models (10 and 20 polar
// points) and one figure-eight model (40).
class PlugInViewTest : public ::testing::Test
{
protected:
    enum class Images { fixtures, shipped };

    explicit PlugInViewTest(Images kind = Images::fixtures) : box(MicrophoneBox::Instance())
    {
        if (kind == Images::shipped) {
            images.copyShippedImages("stereo");
        } else {
            EditorImages::write(images);
        }
        omni.push_back(model("Omni A", 10));
        omni.push_back(model("Omni B", 20));
        eight.push_back(model("Eight", 40));
        for (auto& m : omni) {
            box->omniMicrophones->push_back(m.get());
        }
        box->eightMicrophones->push_back(eight[0].get());

        view = new PlugIn_View(&controller);
        EXPECT_TRUE(view->open(win.systemWindow()));
        view->attached(win.systemWindow(), Steinberg::kPlatformTypeHIView);
        view->setValue(7, 0.0f);
    }
    ~PlugInViewTest() override
    {
        view->removed();
        view->release();
        box->omniMicrophones->clear();
        box->eightMicrophones->clear();
        box->free();
    }

    CView* child(int i) const { return view->getFrame()->getView(i); }
    template <typename T> T* child(int i) const { return static_cast<T*>(child(i)); }
    // The row of the free-field response line in window column x, or -1.
    int freeFieldRow(int x)
    {
        view->getFrame()->invalid();
        win.paint();
        for (int y = 55; y < 343; ++y) {
            const carbon::Pixel p = win.pixel(x, y);
            if (p.blue > 200 && p.red < 120) {
                return y;
            }
        }
        return -1;
    }
    float knobValue(int i) const { return child<DisplayKnob>(i)->getKnob()->getValue(); }
    // The whole window, row by row.
    std::vector<carbon::Pixel> pixels() const
    {
        std::vector<carbon::Pixel> all;
        for (int y = 0; y < 380; ++y) {
            for (int x = 0; x < 780; ++x) {
                all.push_back(win.pixel(x, y));
            }
        }
        return all;
    }
    // How many pixels differ in colour; the first few are reported.
    static int changedPixels(const std::vector<carbon::Pixel>& before,
                             const std::vector<carbon::Pixel>& after)
    {
        int changed = 0;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const carbon::Pixel a = before[i];
            const carbon::Pixel b = after[i];
            if ((a.red != b.red || a.green != b.green || a.blue != b.blue) && changed++ < 5) {
                ADD_FAILURE() << "pixel (" << i % 780 << ", " << i / 780 << ") differs";
            }
        }
        return changed;
    }
    int32 graphPolarPoints() const
    {
        return static_cast<PolarPlot*>(child<FreqGraph>(kGraph)->getView(1))->getPointCount();
    }

    ResourceFolder images;
    MicrophoneBox* box;
    std::vector<std::unique_ptr<Microphone>> omni;
    std::vector<std::unique_ptr<Microphone>> eight;
    EditorWindow win;
    RecordingController controller;
    PlugIn_View* view = nullptr;
};

TEST_F(PlugInViewTest, OpensOnceWithEveryControlInStackingOrder)
{
    EXPECT_FALSE(view->open(win.systemWindow()));
    CFrame* frame = view->getFrame();
    ASSERT_EQ(frame->getNbViews(), kChildCount);
    EXPECT_EQ(frame->getViewSize(), CRect(0, 0, 780, 380));

    struct Expected
    {
        const char* type;
        CRect size;
    };
    const Expected expected[kChildCount] = {
        {"CViewContainer", CRect(8.5, 292, 133.5, 328)},
        {"CViewContainer", CRect(17, 73, 131, 86)},
        {"CViewContainer", CRect(9, 258, 47, 302)},
        {"CViewContainer", CRect(35, 258, 73, 302)},
        {"CViewContainer", CRect(77, 258, 115, 302)},
        {"CViewContainer", CRect(103, 258, 141, 302)},
        {"CVuMeter", CRect(17, 86, 38, 257)},
        {"CVuMeter", CRect(42, 86, 63, 257)},
        {"CVuMeter", CRect(85, 86, 106, 257)},
        {"CVuMeter", CRect(110, 86, 131, 257)},
        {"CViewContainer", CRect(181, 54, 761, 344)},
        {"CMovieButton", CRect(77, 328, 129, 345.5)},
        {"CSplashScreen", CRect(642, 0, 770, 46)},
        {"CSplashScreen", CRect(0, 356, 60, 378)},
        {"CControl", CRect(10, 52, 66, 257)},
        {"CControl", CRect(79, 52, 135, 257)},
    };
    for (int i = 0; i < kChildCount; ++i) {
        EXPECT_TRUE(child(i)->isTypeOf(expected[i].type)) << "child " << i;
        EXPECT_EQ(child(i)->getViewSize(), expected[i].size) << "child " << i;
    }
    EXPECT_EQ(child<CControl>(kProximity)->getTag(), 9);
    EXPECT_EQ(child<CControl>(kCredits)->getTag(), 30);
    EXPECT_EQ(child<CControl>(kHelp)->getTag(), 31);
    EXPECT_EQ(child<CControl>(kOmniSelector)->getTag(), 6);
    EXPECT_EQ(child<CControl>(kEightSelector)->getTag(), 7);
    EXPECT_EQ(child<CVuMeter>(kMeterOmniL)->getDecreaseStepValue(), 0.06f);
    // Only the controls and the frame hold the images.
    EXPECT_EQ(view->getFrame()->getBackground()->getNbReference(), 1);
}

TEST_F(PlugInViewTest, EachGainReachesTheKnobAtItsPlaceAndOnlyThat)
{
    struct Case
    {
        unsigned long index;
        int knob;
    };
    for (const Case c : {Case{10, kKnobOmniL}, Case{11, kKnobEightL}, Case{12, kKnobOmniR},
                         Case{13, kKnobEightR}}) {
        for (int k = kKnobOmniL; k <= kKnobEightR; ++k) {
            view->setValue(10 + (k - kKnobOmniL), 0.0f);
        }
        view->setValue(c.index, 3.0f);
        for (int k = kKnobOmniL; k <= kKnobEightR; ++k) {
            EXPECT_FLOAT_EQ(knobValue(k), k == c.knob ? 0.75f : 0.5f)
                << "index " << c.index << ", knob child " << k;
        }
    }
}

TEST_F(PlugInViewTest, SoloProximityAndUnknownIndicesReachOnlyTheirControls)
{
    view->setValue(9, 1.0f);
    EXPECT_EQ(child<CControl>(kProximity)->getValue(), 1.0f);
    view->setValue(9, 0.5f);
    EXPECT_EQ(child<CControl>(kProximity)->getValue(), 0.5f);
    view->setValue(9, 7.0f);
    EXPECT_EQ(child<CControl>(kProximity)->getValue(), 1.0f); // held within 0 to 1

    view->setValue(8, 3.0f);
    auto* solo = child<CViewContainer>(kSolo);
    EXPECT_EQ(static_cast<CControl*>(solo->getView(2))->getValue(), 1.0f); // right pre on

    const float before = knobValue(kKnobEightR);
    for (unsigned long index : {14ul, 15ul, 1000ul}) {
        view->setValue(index, 6.0f);
    }
    EXPECT_EQ(knobValue(kKnobEightR), before);
    EXPECT_TRUE(controller.edits.empty());
}

TEST_F(PlugInViewTest, TheFilterDisplayIsOnOnlyForExactlyOne)
{
    box->filters["Eight"] = std::vector<double>(146, 12.0); // +12 dB where it applies
    view->setValue(6, 0.0f);
    view->setValue(7, 0.0f); // the graph looks the model's filter up
    const int off = freeFieldRow(400);
    ASSERT_GT(off, 0);
    view->setValue(9, 1.0f);
    EXPECT_LT(freeFieldRow(400), off);
    for (float notOne : {0.0f, 0.5f, 0.999f}) {
        view->setValue(9, notOne);
        EXPECT_EQ(freeFieldRow(400), off) << notOne;
    }
    box->filters.clear();
}

TEST_F(PlugInViewTest, MicrophoneIndicesSetTheSelectorThenTheGraphsModel)
{
    struct Case
    {
        const char* name;
        float value;
        float selector;
        int32 polarPoints; // min(omni model's, the eight model's 40)
    };
    const Case cases[] = {
        {"1.7 truncates to 1", 1.7f, 1.0f, 20},
        {"0.9 truncates to 0", 0.9f, 0.0f, 10},
        {"past the end gives the last", 5.0f, 1.0f, 20},
        {"negative gives the first", -3.0f, 0.0f, 10},
        {"huge gives the last", 1e30f, 1.0f, 20},
        {"not a number gives the first", std::numeric_limits<float>::quiet_NaN(), 0.0f, 10},
    };
    for (const Case& c : cases) {
        view->setValue(6, c.value);
        EXPECT_EQ(child<CControl>(kOmniSelector)->getValue(), c.selector) << c.name;
        EXPECT_EQ(graphPolarPoints(), c.polarPoints) << c.name;
    }

    // No omni model at all: the selector follows, the graph keeps its pair.
    view->setValue(6, 1.0f);
    box->omniMicrophones->clear();
    view->setValue(6, 0.0f);
    EXPECT_EQ(child<CControl>(kOmniSelector)->getValue(), 0.0f);
    EXPECT_EQ(graphPolarPoints(), 20);
}

TEST_F(PlugInViewTest, LevelBlocksFillTheMetersAndLightTheClipLeds)
{
    float block[4] = {1.0f, 0.0f, 0.5f, 2.0f};
    view->setHiddenValue(0x10000, block);
    EXPECT_FLOAT_EQ(child<CControl>(kMeterOmniL)->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(child<CControl>(kMeterEightL)->getValue(), 0.0f);
    EXPECT_NEAR(child<CControl>(kMeterOmniR)->getValue(), std::pow(0.5, 0.8 / std::log(10.0)),
                1e-6);
    EXPECT_NEAR(child<CControl>(kMeterOmniR)->getValue(), 0.786, 0.001);
    EXPECT_FLOAT_EQ(child<CControl>(kMeterEightR)->getValue(), 1.0f);
    // LEDs from left to right: left omni, right omni, left eight, right eight.
    auto* leds = child<Peak2Frame>(kLeds);
    const float lit[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<CControl*>(leds->getView(i))->getValue(), lit[i]) << "LED " << i;
    }

    // The meter's pixels: full at the top of the left omni meter, dark on the left eight.
    win.advance(50);
    EXPECT_EQ(win.pixel(27, 90).green, 200);
    EXPECT_EQ(win.pixel(95, 250).green, 40);

    float other[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    for (unsigned long id : {0ul, 0xFFFFul, 0x10001ul}) {
        view->setHiddenValue(id, other);
    }
    EXPECT_FLOAT_EQ(child<CControl>(kMeterOmniL)->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(child<CControl>(kMeterEightL)->getValue(), 0.0f);
}

TEST_F(PlugInViewTest, ClosedViewIgnoresValuesAndReopensAfresh)
{
    view->setValue(12, 6.0f);
    view->removed();
    EXPECT_EQ(view->getFrame(), nullptr);
    view->close(); // closing twice does nothing

    float block[4] = {1, 1, 1, 1};
    view->setHiddenValue(0x10000, block);
    for (unsigned long index = 0; index < 14; ++index) {
        view->setValue(index, 1.0f);
    }

    ASSERT_TRUE(view->open(win.systemWindow()));
    EXPECT_EQ(view->getFrame()->getNbViews(), kChildCount);
    EXPECT_FLOAT_EQ(knobValue(kKnobOmniR), 0.0f); // a fresh knob, not the one set to 6 dB
    EXPECT_FLOAT_EQ(child<CControl>(kMeterOmniL)->getValue(), 0.0f);
}

TEST_F(PlugInViewTest, TheProximityButtonAndSelectorsEditAndTheSplashAreasDoNot)
{
    win.click(100, 336);
    win.click(100, 336);
    ASSERT_EQ(controller.edits.size(), 2u);
    EXPECT_EQ(controller.edits[0], RecordingController::Edit(9, 1.0));
    EXPECT_EQ(controller.edits[1], RecordingController::Edit(9, 0.0));

    // A selector opened on its strip and released on an entry row (h 18, list top 5: entry 0
    // at y 75 to 93, entry 1 at 93 to 111).
    controller.edits.clear();
    for (double x : {30.0, 100.0}) {
        EXPECT_EQ(win.press(x, 60), kMouseEventHandled);
        win.move(x, 100, kLButton);
        win.release(x, 100);
        EXPECT_EQ(win.press(x, 60), kMouseEventHandled);
        win.release(x, 80);
    }
    const std::vector<RecordingController::Edit> chosen = {{6, 1.0}, {6, 0.0}, {7, 1.0}, {7, 0.0}};
    EXPECT_EQ(controller.edits, chosen);

    controller.edits.clear();
    win.click(700, 20); // credits shown
    win.click(700, 20); // and hidden
    win.click(30, 366); // help
    win.click(30, 366);
    EXPECT_TRUE(controller.edits.empty());
}

// The selectors lie over the LED row and the meters' top segments (x 10 to 66 and 79 to 135,
// y 52 to 257): closed, they must leave those alone whatever the pointer did over them.
TEST_F(PlugInViewTest, AClosedSelectorDrawsNoShadeOverTheLedsAndMeters)
{
    float full[4] = {1, 1, 1, 1};
    view->setHiddenValue(0x10000, full);
    win.advance(50);
    const auto column = [this] {
        std::vector<int> greens;
        for (int y = 73; y < 257; ++y) {
            for (int x = 17; x < 64; ++x) {
                greens.push_back(win.pixel(x, y).green);
            }
        }
        return greens;
    };
    const std::vector<int> lit = column();
    ASSERT_EQ(win.pixel(27, 80).green, EditorImages::kMeterOn.green);  // a lit LED
    ASSERT_EQ(win.pixel(27, 100).green, EditorImages::kMeterOn.green); // a full meter

    // Hovering over the column, on the LEDs' row and on the meters.
    for (double y : {80.0, 100.0, 140.0}) {
        win.move(27, y);
        win.advance(50);
        EXPECT_EQ(column(), lit) << "pointer at y " << y;
    }
    // Choosing a model: open, release on the second entry, the pointer stays over the column.
    ASSERT_EQ(win.press(30, 60), kMouseEventHandled);
    win.move(30, 100, kLButton);
    win.release(30, 100);
    win.move(30, 100);
    view->setHiddenValue(0x10000, full); // the meters fall back at every redraw: full again
    win.advance(50);
    EXPECT_EQ(column(), lit);
}

// Return on the clip LED the click reached, although a selector lies above the row.
TEST_F(PlugInViewTest, ReturnAfterAClickOnAClipLedClearsTheRow)
{
    auto* leds = child<Peak2Frame>(kLeds);
    const auto lit = [leds] {
        std::string on;
        for (int i = 0; i < 4; ++i) {
            on += static_cast<CControl*>(leds->getView(i))->getValue() == 1.0f ? '1' : '0';
        }
        return on;
    };
    for (double x : {27.0, 120.0}) { // the first LED (omni column), the fourth (eight column)
        SCOPED_TRACE("click at x " + std::to_string(x));
        win.click(x, 80);
        EXPECT_EQ(view->getFrame()->getFocusView(), leds->getView(x < 60 ? 0 : 3));
        float peaks[4] = {1, 0, 0, 1};
        view->setHiddenValue(0x10000, peaks);
        ASSERT_EQ(lit(), "1001");
        EXPECT_EQ(win.key(VKEY_RETURN), 1);
        EXPECT_EQ(lit(), "0000");
    }
    // A click on a selector's strip still focuses the selector.
    win.click(30, 60);
    EXPECT_EQ(view->getFrame()->getFocusView(), child(kOmniSelector));
}

// The solo panel starts at x 8.5 and the proximity button ends at y 345.5: the half pixels
// their redraws touch must be painted whole, or the edge pixels keep a ghost of the panel.
TEST_F(PlugInViewTest, ClicksThatEndWhereTheyBeganLeaveTheWindowAsItWas)
{
    win.advance(50);
    const std::vector<carbon::Pixel> before = pixels();
    const struct
    {
        double x, y;
    } places[] = {{100, 336}, {20, 300}, {100, 318}, {35, 310}};
    for (int round = 0; round < 3; ++round) {
        for (const auto& place : places) { // each button on and off again
            win.click(place.x, place.y);
            win.advance(50);
            win.click(place.x, place.y);
            win.advance(50);
        }
    }
    EXPECT_EQ(changedPixels(before, pixels()), 0);
}

// The host paints whatever region its window holds invalid, which may cover only part of a
// view that changed: the rest must follow at the next idle.
TEST_F(PlugInViewTest, AChangedViewPaintedOnlyInPartIsPaintedWholeAtTheNextIdle)
{
    win.advance(50);
    for (unsigned long type : {0ul, 2ul, 4ul}) {
        view->setValue(type, 0.0f); // the curve changes all along the graph
    }
    view->getFrame()->invalidRect(CRect(181, 300, 281, 344)); // a corner, before the idle
    win.paint();
    win.advance(50);
    const std::vector<carbon::Pixel> afterIdle = pixels();
    view->getFrame()->invalid();
    win.paint();
    EXPECT_EQ(changedPixels(afterIdle, pixels()), 0);
}

TEST_F(PlugInViewTest, EditTagsBeyondTheParametersAreDropped)
{
    CControl stray(CRect(0, 0, 1, 1), view, 14);
    view->valueChanged(&stray);
    stray.setTag(6);
    stray.setValue(1.0f);
    view->valueChanged(&stray);
    ASSERT_EQ(controller.edits.size(), 1u);
    EXPECT_EQ(controller.edits[0], RecordingController::Edit(6, 1.0));
}

// The window with the images the stereo bundle ships: each two-state image shows only its
// own state's pixels at the Parts' places (half pixels included), the open list hides the
// strip, and the plots draw over the real background.
class ShippedWindowTest : public PlugInViewTest
{
protected:
    ShippedWindowTest() : PlugInViewTest(Images::shipped) { win.advance(50); }

    using Colours = std::set<uint32_t>;

    // The pixels (premultiplied ARGB) of rows [top, bottom) of a shipped image.
    Colours imagePixels(const char* name, int top, int bottom) const
    {
        const std::string path = images.path() + "/" + name;
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
        Colours colours;
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = top; y < bottom && y < cairo_image_surface_get_height(s); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            colours.insert(row, row + cairo_image_surface_get_width(s));
        }
        cairo_surface_destroy(s);
        return colours;
    }
    // The colours (RGB) of the opaque ones: those the window shows as they are.
    Colours imageColours(const char* name, int top, int bottom) const
    {
        Colours colours;
        for (uint32_t argb : imagePixels(name, top, bottom)) {
            if (argb >> 24 == 0xFF) {
                colours.insert(argb & 0xFFFFFF);
            }
        }
        return colours;
    }
    // The colours the window shows in the rectangle (whole pixels).
    Colours windowColours(int left, int top, int right, int bottom) const
    {
        Colours colours;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const carbon::Pixel p = win.pixel(x, y);
                colours.insert(uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue);
            }
        }
        return colours;
    }
    static Colours minus(const Colours& a, const Colours& b)
    {
        Colours left;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(),
                            std::inserter(left, left.begin()));
        return left;
    }
    static bool meet(const Colours& a, const Colours& b) { return !minus(a, minus(a, b)).empty(); }

    // A two-state image with states `height` high: the colours only each state's rows have,
    // and whether the rows both states show (a fractional height shares one) hold only
    // colours that each state also has in rows of its own.
    struct TwoStates
    {
        Colours only[2];
        bool sharedRowsClean;
    };
    TwoStates twoStates(const char* name, double height) const
    {
        const int sharedTop = static_cast<int>(std::floor(height));
        const int sharedBottom = static_cast<int>(std::ceil(height));
        const int end = static_cast<int>(std::ceil(2 * height));
        const Colours first = imageColours(name, 0, sharedTop);
        const Colours second = imageColours(name, sharedBottom, end);
        const Colours shared = imagePixels(name, sharedTop, sharedBottom);
        const bool clean = minus(shared, imagePixels(name, 0, sharedTop)).empty() &&
                           minus(shared, imagePixels(name, sharedBottom, end)).empty();
        return {{minus(first, second), minus(second, first)}, clean};
    }
};

TEST_F(ShippedWindowTest, EveryButtonAndLedStateShowsOnlyItsOwnImage)
{
    struct Place
    {
        const char* name;
        int left, top, right, bottom; // the whole pixels the state covers
    };
    // The proximity button at (77, 328, 129, 345.5), the solo panel's buttons from x 8.5, the
    // clip LEDs above the left omni and right omni meters.
    const Place proximity{"proximity", 77, 328, 129, 345};
    const Place leftPre{"left pre", 9, 292, 60, 308};
    const Place leftPost{"left post", 9, 308, 60, 326};
    const Place rightPost{"right post", 77, 308, 128, 326};
    const Place firstLed{"first LED", 17, 73, 38, 86};
    const Place secondLed{"second LED", 42, 73, 63, 86};
    struct Case
    {
        const char* image;
        double stateHeight;
        std::function<void()> show;
        Place place;
        int state;
    };
    float firstLit[4] = {1, 0, 0, 0};
    const Case cases[] = {
        {"onOffButton.png", 17.5, [this] { view->setValue(9, 0); }, proximity, 0},
        {"onOffButton.png", 17.5, [this] { view->setValue(9, 1); }, proximity, 1},
        {"PreButton.png", 18, [this] { view->setValue(8, 0); }, leftPre, 0},
        {"PreButton.png", 18, [this] { view->setValue(8, 2); }, leftPre, 1},
        {"PostButton.png", 18, [this] { view->setValue(8, 0); }, leftPost, 0},
        {"PostButton.png", 18, [this] { view->setValue(8, 5); }, rightPost, 1},
        {"peakLED.png", 13, [&] { view->setHiddenValue(0x10000, firstLit); }, firstLed, 1},
        {"peakLED.png", 13, [&] { view->setHiddenValue(0x10000, firstLit); }, secondLed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place.name) + ", state " + std::to_string(c.state));
        const TwoStates states = twoStates(c.image, c.stateHeight);
        EXPECT_TRUE(states.sharedRowsClean) << "the row both states show mixes them";
        ASSERT_FALSE(states.only[c.state].empty());
        c.show();
        win.advance(50);
        const Colours shown =
            windowColours(c.place.left, c.place.top, c.place.right, c.place.bottom);
        EXPECT_TRUE(meet(shown, states.only[c.state])) << "its own state is not shown";
        EXPECT_FALSE(meet(shown, states.only[1 - c.state])) << "the other state shows";
    }
}

TEST_F(ShippedWindowTest, TheOpenListHidesTheWholeStrip)
{
    const Colours stripOnly =
        minus(imageColours("omniText.png", 0, 36), imageColours("omniSelector.png", 0, 205));
    ASSERT_FALSE(stripOnly.empty());
    EXPECT_TRUE(meet(windowColours(10, 54, 66, 72), stripOnly)); // closed: the strip shows
    ASSERT_EQ(win.press(30, 60), kMouseEventHandled);
    win.advance(50);
    EXPECT_FALSE(meet(windowColours(10, 52, 66, 72), stripOnly));
    win.release(30, 300); // below the entries: nothing chosen
    EXPECT_TRUE(controller.edits.empty());
}

TEST_F(ShippedWindowTest, ThePlotsHandlesAndLabelDrawOverTheBackground)
{
    view->setValue(6, 0.0f); // both models chosen: the responses are drawn
    for (unsigned long type : {0ul, 2ul, 4ul}) {
        view->setValue(type, 0.75f); // the curve at a quarter of the height from the top
    }
    win.advance(50);
    const auto darkest = [this](int x, int top, int bottom) {
        int green = 255;
        for (int y = top; y < bottom; ++y) {
            green = std::min<int>(green, win.pixel(x, y).green);
        }
        return green;
    };
    const auto bluest = [this](int x, int top, int bottom) {
        int excess = 0;
        for (int y = top; y < bottom; ++y) {
            const carbon::Pixel p = win.pixel(x, y);
            excess = std::max(excess, int(p.blue) - int(p.red));
        }
        return excess;
    };
    // The pattern curve at y 54 + 290 / 4, away from the handles and polar plots.
    EXPECT_LT(darkest(420, 124, 130), 170);
    EXPECT_GT(darkest(420, 100, 118), 200); // the field above it
    // The flat 0 dB models' free-field line on the middle of the graph.
    EXPECT_GT(bluest(420, 196, 203), 150);
    // The 100 Hz polar plot: the omni-leaning pattern reaches its radius at the top.
    EXPECT_LT(darkest(315, 138, 144), 170);
    // The Mid handle at 1 kHz, y 286 x 0.25 + 2 below the graph's top: a black frame.
    const double handleX = 181 + FrequencyToPixel(1000);
    const double handleY = 54 + 73.5;
    EXPECT_LT(darkest(int(handleX) - 6, int(handleY) - 5, int(handleY) + 5), 40);

    // Pressed, the handle shows its values in the label at the graph's lower left.
    EXPECT_GT(darkest(200, 330, 343), 200);
    ASSERT_EQ(win.press(handleX, handleY), kMouseEventHandled);
    win.advance(50);
    int label = 255;
    for (int x = 182; x < 280; ++x) {
        label = std::min(label, darkest(x, 330, 343));
    }
    EXPECT_LT(label, 90);
    win.release(handleX, handleY);
}

} // namespace
