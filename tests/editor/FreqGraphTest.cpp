#include "editor/FreqGraph.h"

#include "PlotCanvas.h"
#include "core/MicrophoneBox.h"
#include "core/ParameterTable.h"
#include "core/Spline.h"
#include "editor/FrequencyAxis.h"
#include "editor/GraphControl.h"
#include "editor/PolarPlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace VSTGUI;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;
using tessavine::test::PlotCanvas;

namespace {

// Records the edits; as the host does, it can echo each one back, clamped to the parameter's
// range, from inside performEdit.
class RecordingController : public Steinberg::Vst::EditController
{
public:
    Steinberg::tresult performEdit(ParamID tag, ParamValue value) override
    {
        edits.emplace_back(tag, value);
        if (echoTo != nullptr) {
            const int p = static_cast<int>(tag);
            echoTo->setValue(tag, static_cast<float>(std::clamp(value, getParameterMinValue(p),
                                                                getParameterMaxValue(p))));
        }
        return Steinberg::kResultOk;
    }

    std::vector<std::pair<ParamID, ParamValue>> edits;
    FreqGraph* echoTo = nullptr;
};

// The editor's graph, 580 x 290 at (181, 54) of a white 780 x 380 window, given the parameter
// defaults as the editor view does at attachment. Children in stacking order: label, three
// polar plots, pattern curve, responses, Low, Mid, High.
class FreqGraphTest : public ::testing::Test
{
protected:
    FreqGraphTest() : canvas(780, 380)
    {
        graph = new FreqGraph(&controller, CRect(181, 54, 761, 344), canvas.frame(), nullptr);
        canvas.add(graph);
        for (ParamID p = 0; p < 6; ++p) {
            graph->setValue(p, static_cast<float>(getParameterDefaultValue(static_cast<int>(p))));
        }
        canvas.paint();
    }

    GraphControl* handle(int i) { return static_cast<GraphControl*>(graph->getView(6 + i)); }
    CTextLabel* label() { return static_cast<CTextLabel*>(graph->getView(0)); }
    PolarPlot* polar(int i) { return static_cast<PolarPlot*>(graph->getView(1 + i)); }
    // A handle's centre in window coordinates.
    CPoint onScreen(int i) { return handle(i)->getCoordinate() + CPoint(181, 54); }
    tessavine::test::EditorWindow& window() { return canvas.editorWindow(); }

    PlotCanvas canvas;
    RecordingController controller;
    FreqGraph* graph;
};

} // namespace

TEST_F(FreqGraphTest, BuildsItsChildrenInStackingOrderWithTheHandlesOnTop)
{
    ASSERT_EQ(graph->getNbViews(), 9);
    EXPECT_TRUE(graph->getView(0)->isTypeOf("CTextLabel"));
    EXPECT_FALSE(label()->isVisible());
    EXPECT_EQ(label()->getViewSize(), CRect(0, 274, 100, 290));
    EXPECT_EQ(polar(0)->getViewSize(), CRect(74, 84.5, 194, 204.5));
    EXPECT_EQ(polar(1)->getViewSize(), CRect(268, 84.5, 388, 204.5));
    EXPECT_EQ(polar(2)->getViewSize(), CRect(462, 84.5, 582, 204.5));
    EXPECT_EQ(graph->getView(4)->getViewSize(), CRect(0, 0, 580, 290));
    EXPECT_EQ(graph->getView(5)->getViewSize(), CRect(0, 0, 580, 290));
    const ParamID tags[3][2] = {{1, 0}, {3, 2}, {5, 4}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(handle(i)->isTypeOf("GraphControl")) << i;
        EXPECT_EQ(handle(i)->getTag(), static_cast<int32>(tags[i][0]));
        EXPECT_EQ(handle(i)->getTag2(), static_cast<int32>(tags[i][1]));
        EXPECT_EQ(handle(i)->getViewSize().getWidth(), 32);
    }
    EXPECT_EQ(graph->getBackgroundColor().alpha, 0);
}

TEST_F(FreqGraphTest, HostValuesPlaceTheHandlesWithinTheirRanges)
{
    struct Case
    {
        ParamID tag;
        float value;
        int handle;
        double x, y; // expected centre; NaN: not checked
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {0, 1.0f, 0, nan, 3},   // asked 2
        {0, 0.0f, 0, nan, 287}, // asked 288
        {2, 0.5f, 1, nan, 145},
        {4, 0.8f, 2, nan, 288 - 286 * 0.8},
        {1, 20, 0, 6, nan}, // FrequencyToPixel(20) = 0; the range starts at 6
        {1, 100000, 0, FrequencyToPixel(100) + 1, nan},
        {3, 200, 1, FrequencyToPixel(200) + 1, nan},
        {3, 3000, 1, static_cast<float>(FrequencyToPixel(3000)), nan},
        {5, 20000, 2, FrequencyToPixel(20000) + 1 - 7, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + std::to_string(c.value));
        graph->setValue(c.tag, c.value);
        if (!std::isnan(c.x)) {
            EXPECT_NEAR(handle(c.handle)->getxValue(), c.x, 1e-4);
        }
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(handle(c.handle)->getyValue(), c.y, 1e-4);
        }
    }
}

TEST_F(FreqGraphTest, TheCurveRunsThroughTheTypesOfThePoints)
{
    // Every Type 1 (omni): the curve is 0 everywhere, on the top edge; Type 0 the bottom edge.
    // Column 10 of the graph shows only the curve.
    for (float type : {1.0f, 0.0f}) {
        for (ParamID p : {0u, 2u, 4u}) {
            graph->setValue(p, type);
        }
        window().idle();
        const std::vector<double> lines = canvas.lines(181 + 10);
        ASSERT_EQ(lines.size(), 1u) << type;
        EXPECT_NEAR(lines[0], type == 1 ? 54.5 : 343.5, 0.5) << type;
    }
}

TEST_F(FreqGraphTest, DraggingAHandleSendsItsFrequencyAndTypeAndTheEchoMovesIt)
{
    controller.echoTo = graph;
    // A drag step that does not move reads the host's Type back through the pixel grid.
    struct Case
    {
        float type;
        double readBack;
    };
    for (const Case& c : {Case{0.5f, 0.5}, Case{0.8f, (286 * 0.8 - 1) / 284},
                          Case{0.2f, (286 * 0.2 - 1) / 284}, Case{1.0f, 1.0}, Case{0.0f, 0.0}}) {
        graph->setValue(2, c.type);
        const CPoint at = onScreen(1);
        controller.edits.clear();
        window().press(at.x, at.y);
        window().move(at.x, at.y, kLButton);
        window().release(at.x, at.y);
        ASSERT_EQ(controller.edits.size(), 2u) << c.type;
        EXPECT_EQ(controller.edits[0].first, 3u);
        EXPECT_NEAR(controller.edits[0].second, 1000, 0.1);
        EXPECT_EQ(controller.edits[1].first, 2u);
        EXPECT_NEAR(controller.edits[1].second, c.readBack, 1e-6) << c.type;
    }

    // To the Mid range's left end: 202.40 Hz, not 200; the echo places the handle there.
    const CPoint at = onScreen(1);
    window().press(at.x, at.y);
    window().move(at.x - 300, at.y, kLButton);
    EXPECT_NEAR(controller.edits.back().second, 0.0, 1e-12);
    const auto& frequency = controller.edits[controller.edits.size() - 2];
    EXPECT_EQ(frequency.first, 3u);
    EXPECT_NEAR(frequency.second, 202.40, 0.005);
    EXPECT_NEAR(handle(1)->getxValue(), FrequencyToPixel(200) + 1, 1e-4);
    window().release(at.x - 300, at.y);

    // The High handle stops at 18620.68 Hz.
    const CPoint high = onScreen(2);
    window().press(high.x, high.y);
    window().move(high.x + 300, high.y, kLButton);
    EXPECT_NEAR(controller.edits[controller.edits.size() - 2].second, 18620.68, 0.01);
    window().release(high.x + 300, high.y);
}

TEST_F(FreqGraphTest, TheLabelShowsTheEditedHandlesValuesAsTheHostReturnsThem)
{
    controller.echoTo = graph;
    graph->setValue(3, 1000);
    graph->setValue(2, 0.5f);
    EXPECT_STREQ(label()->getText(), "0.50 @ 1000Hz"); // read back just below 1000
    graph->setValue(5, 10000);
    graph->setValue(4, 0.5f);
    EXPECT_STREQ(label()->getText(), "0.50 @ 10.00kHz");
    graph->setValue(5, 20000);
    graph->setValue(4, 1.0f);
    EXPECT_STREQ(label()->getText(), "1.00 @ 18.62kHz");
    graph->setValue(4, 0.0f);
    EXPECT_STREQ(label()->getText(), "0.00 @ 18.62kHz");
    EXPECT_FALSE(label()->isVisible());

    const CPoint at = onScreen(0);
    window().press(at.x, at.y);
    EXPECT_TRUE(label()->isVisible());
    EXPECT_STREQ(label()->getText(), "0.50 @ 50Hz"); // the Low handle
    window().move(at.x, at.y - 142, kLButton);
    EXPECT_STREQ(label()->getText(), "1.00 @ 50Hz");
    window().release(at.x, at.y - 142);
    EXPECT_FALSE(label()->isVisible());
}

TEST_F(FreqGraphTest, OptionClickSendsTheResetPlaceOnce)
{
    graph->setValue(3, 2000);
    graph->setValue(2, 0.1f);
    const CPoint at = onScreen(1);
    EXPECT_EQ(window().press(at.x, at.y, kLButton | kAlt),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    ASSERT_EQ(controller.edits.size(), 2u);
    EXPECT_EQ(controller.edits[0].first, 3u);
    EXPECT_NEAR(controller.edits[0].second, 1000 * std::pow(10.0, 3.0 / 580), 1e-9);
    EXPECT_EQ(controller.edits[1].first, 2u);
    EXPECT_DOUBLE_EQ(controller.edits[1].second, 0.5);
    EXPECT_FALSE(label()->isVisible());
}

TEST_F(FreqGraphTest, ShiftDragMovesTheOtherHandlesAndDropsTheirEchoesUntilTheRelease)
{
    const CPoint low = handle(0)->getCoordinate();
    const CPoint mid = handle(1)->getCoordinate();
    const CPoint high = handle(2)->getCoordinate();
    const CPoint at = onScreen(1);
    window().press(at.x, at.y);
    window().move(at.x + 10, at.y - 20, kLButton | kShift);

    ASSERT_EQ(controller.edits.size(), 6u);
    const ParamID order[] = {3, 2, 1, 0, 5, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(controller.edits[i].first, order[i]) << i;
    }
    EXPECT_EQ(handle(0)->getCoordinate(), low + CPoint(10, -20));
    EXPECT_NEAR(controller.edits[2].second, PixelToFrequency(low.x + 10), 1e-9);
    EXPECT_NEAR(controller.edits[3].second, static_cast<float>(1 - (low.y - 20 - 3) / 284), 1e-9);
    EXPECT_EQ(handle(2)->getCoordinate(), high + CPoint(10, -20));

    // Host values for the other handles are dropped during the drag; the dragged one's apply.
    graph->setValue(0, 0.0f);
    graph->setValue(5, 5000);
    EXPECT_EQ(handle(0)->getCoordinate(), low + CPoint(10, -20));
    EXPECT_EQ(handle(2)->getCoordinate(), high + CPoint(10, -20));
    graph->setValue(2, 0.0f);
    EXPECT_DOUBLE_EQ(handle(1)->getyValue(), 287);

    // Far to the right: the others move as far as the dragged handle did (Mid stops at its
    // range's end); the High handle stops at its own edge, its value follows the target.
    controller.edits.clear();
    window().move(at.x + 200, at.y - 20, kLButton | kShift);
    const double moved = handle(1)->getxValue() - mid.x;
    EXPECT_NEAR(moved, FrequencyToPixel(3000) + 1 - mid.x, 1e-4);
    EXPECT_NEAR(handle(2)->getxValue(), FrequencyToPixel(20000) - 6, 1e-4);
    EXPECT_NEAR(controller.edits[4].second, PixelToFrequency(high.x + moved),
                0.05); // x in single precision

    window().release(at.x + 200, at.y - 20);
    graph->setValue(0, 0.0f);
    EXPECT_DOUBLE_EQ(handle(0)->getyValue(), 287);
}

TEST_F(FreqGraphTest, WithoutShiftEveryHostValueApplies)
{
    const CPoint at = onScreen(1);
    window().press(at.x, at.y);
    window().move(at.x + 10, at.y, kLButton);
    EXPECT_EQ(controller.edits.size(), 2u);
    graph->setValue(0, 0.0f);
    graph->setValue(3, 1000);
    EXPECT_DOUBLE_EQ(handle(0)->getyValue(), 287);
    EXPECT_NEAR(handle(1)->getxValue(), FrequencyToPixel(1000), 1e-4);
    window().release(at.x + 10, at.y);
}

// Each polar plot shows the curve's grid sample at or left of its frequency: 33 (100 Hz at
// x 135.13), 82 (1 kHz at 328.47) and 130 (10 kHz at 521.80).
TEST_F(FreqGraphTest, ThePolarPlotsTakeTheCurvesSamples33And82And130)
{
    // Points that bend the curve everywhere, so that neighbouring samples differ.
    const float types[3] = {0.9f, 0.2f, 0.7f};
    const float frequencies[3] = {80, 700, 12000};
    SPoint points[3];
    for (int i = 0; i < 3; ++i) {
        graph->setValue(static_cast<ParamID>(2 * i), types[i]);
        graph->setValue(static_cast<ParamID>(2 * i + 1), frequencies[i]);
        points[i] = {FrequencyToPixel(frequencies[i]) * 0.25, 1.0 - types[i]};
    }
    double curve[146];
    SplineLin(curve, points, 3, 146);
    const int samples[3] = {33, 82, 130};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("plot " + std::to_string(i));
        const int k = samples[i];
        EXPECT_EQ(polar(i)->getValue(), static_cast<float>(curve[k]));
        EXPECT_NE(polar(i)->getValue(), static_cast<float>(curve[k + 1]));
        EXPECT_NE(polar(i)->getValue(), static_cast<float>(curve[k - 1]));
    }
}

TEST_F(FreqGraphTest, MicrophonesReachThePlotsAtTheirFrequencies)
{
    Microphone omni("Omni");
    Microphone eight("Eight");
    for (Microphone* m : {&omni, &eight}) {
        m->polar100Hz->assign(10, 1.0);
        m->polar1000Hz->assign(20, 1.0);
        m->polar10000Hz->assign(30, 1.0);
    }
    graph->setMicrophone(6, &omni);
    EXPECT_EQ(polar(0)->getPointCount(), 64); // still the ideal pattern after the first paint
    graph->setMicrophone(7, &eight);
    EXPECT_EQ(polar(0)->getPointCount(), 10);
    EXPECT_EQ(polar(1)->getPointCount(), 20);
    EXPECT_EQ(polar(2)->getPointCount(), 30);
    graph->setMicrophone(6, nullptr);
    graph->setFilterEightStatus(true);
    canvas.paint();
}
