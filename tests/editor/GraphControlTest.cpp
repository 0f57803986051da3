#include "editor/GraphControl.h"
#include "editor/FrequencyAxis.h"

#include "PlotCanvas.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;
using tessavine::test::PlotCanvas;

TEST(FrequencyAxis, SpansThreeDecadesOver580PixelsBothWays)
{
    struct Case
    {
        double hz, px;
    };
    for (const Case& c :
         {Case{20, 0}, Case{50, 76.94}, Case{100, 135.13}, Case{200, 193.33}, Case{1000, 328.47},
          Case{3000, 420.71}, Case{5000, 463.60}, Case{10000, 521.80}, Case{20000, 580}}) {
        EXPECT_NEAR(FrequencyToPixel(c.hz), c.px, 0.005) << c.hz;
        EXPECT_NEAR(PixelToFrequency(FrequencyToPixel(c.hz)), c.hz, 1e-9 * c.hz) << c.hz;
    }
}

namespace {

// Records what the handle tells its listener, with the centre at each change.
struct Recorder : CControlListener
{
    std::vector<std::string> calls;
    std::vector<CPoint> centres;

    void valueChanged(CControl* control) override
    {
        calls.push_back("changed");
        centres.push_back(static_cast<GraphControl*>(control)->getCoordinate());
    }
    void controlBeginEdit(CControl*) override { calls.push_back("begin"); }
    void controlEndEdit(CControl*) override { calls.push_back("end"); }
};

// A Mid handle (tags 3 and 2) on the square (100, 100, 112, 112), centre (106, 106), free in
// (50, 50, 300, 200), in a frame at the window's origin.
class GraphControlTest : public ::testing::Test
{
protected:
    GraphControlTest() : canvas(400, 300)
    {
        handle = new GraphControl(CRect(100, 100, 112, 112), CRect(50, 50, 300, 200), &recorder,
                                  kMidFrequency, kMidType);
        canvas.add(handle);
        canvas.paint();
    }

    PlotCanvas canvas;
    Recorder recorder;
    GraphControl* handle;
    tessavine::test::EditorWindow& window() { return canvas.editorWindow(); }
};

void expectCentre(const GraphControl* handle, double x, double y)
{
    EXPECT_DOUBLE_EQ(handle->getxValue(), x);
    EXPECT_DOUBLE_EQ(handle->getyValue(), y);
    EXPECT_EQ(handle->getViewSize().getCenter(), CPoint(x, y));
    EXPECT_EQ(handle->getMouseableArea(), handle->getViewSize());
}

} // namespace

TEST_F(GraphControlTest, IsASquareWithATenPixelHitMarginDrawnDarkerWhilePressed)
{
    EXPECT_EQ(handle->getViewSize(), CRect(90, 90, 122, 122));
    expectCentre(handle, 106, 106);
    EXPECT_EQ(handle->getTag(), kMidFrequency);
    EXPECT_EQ(handle->getTag2(), kMidType);
    EXPECT_TRUE(handle->isTypeOf("GraphControl"));
    EXPECT_TRUE(handle->isTypeOf("CControl"));
    EXPECT_FALSE(handle->isTypeOf("CTextLabel"));

    EXPECT_EQ(canvas.pixel(106, 106).red, 127);
    EXPECT_EQ(canvas.pixel(100, 106).red, 0);               // the outline
    EXPECT_EQ(canvas.pixel(95, 95).red, 255);               // the hit margin is not drawn
    EXPECT_EQ(window().press(92, 120), kMouseEventHandled); // but takes the press
    window().idle();
    EXPECT_EQ(canvas.pixel(106, 106).red, 90);
    window().release(92, 120);
    window().idle();
    EXPECT_EQ(canvas.pixel(106, 106).red, 127);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "end"}));

    GraphControl* copy = static_cast<GraphControl*>(handle->newCopy());
    EXPECT_EQ(copy->getViewSize(), handle->getViewSize());
    EXPECT_EQ(copy->getCoordinate(), handle->getCoordinate());
    EXPECT_EQ(copy->getTag2(), kMidType);
    copy->setxCoordinate(1000); // the copy keeps the range
    EXPECT_DOUBLE_EQ(copy->getxValue(), 300);
    copy->forget();
}

TEST_F(GraphControlTest, DragFollowsThePointerInsideTheRangeAndReportsEveryStep)
{
    window().press(110, 103); // grabbed 4 right of and 3 above the centre
    struct Step
    {
        double x, y;   // pointer
        double cx, cy; // centre after the step
    };
    const Step steps[] = {
        {130, 110, 126, 113}, // full speed
        {131, 110, 127, 113}, // one pixel moves too
        {404, 40, 300, 50},   // beyond two edges: stops exactly on them
        {500, 20, 300, 50},   // further beyond: still reported
        {54, 253, 50, 200},   {110, 103, 106, 106},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.x) + ", " + std::to_string(s.y));
        window().move(s.x, s.y, kLButton);
        expectCentre(handle, s.cx, s.cy);
        EXPECT_EQ(recorder.centres.back(), CPoint(s.cx, s.cy));
    }
    EXPECT_EQ(recorder.centres.size(), std::size(steps));
    window().release(110, 103);
    EXPECT_EQ(recorder.calls.front(), "begin");
    EXPECT_EQ(recorder.calls.back(), "end");

    EXPECT_EQ(handle->getDelta(), CPoint(0, 0)); // the drag came back to its start
    handle->setxCoordinate(150);
    EXPECT_EQ(handle->getDelta(), CPoint(44, 0));
    EXPECT_EQ(handle->getDelta(), CPoint(0, 0));
}

TEST_F(GraphControlTest, ControlMakesTheDragFine)
{
    struct Case
    {
        const char* name;
        int32 pressKeys;
        std::vector<int32> moveKeys; // one move of 10 more pixels to the right each
        std::vector<double> centres;
    };
    const Case cases[] = {
        {"held at the press", kControl, {0, 0, 0, 0, 0}, {107, 108, 109, 110, 111}},
        {"pressed in the middle", 0, {0, 0, kControl, kControl, 0}, {116, 126, 109, 110, 156}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handle->setxCoordinate(106);
        window().press(106, 106, kLButton | c.pressKeys);
        for (std::size_t i = 0; i < c.moveKeys.size(); ++i) {
            window().move(106 + 10.0 * (i + 1), 106, kLButton | c.pressKeys | c.moveKeys[i]);
            EXPECT_NEAR(handle->getxValue(), c.centres[i], 1e-4) << "move " << i;
            EXPECT_DOUBLE_EQ(handle->getyValue(), 106);
        }
        window().release(156, 106);
    }
}

TEST_F(GraphControlTest, OptionClickResetsToTheDefaultsAndShiftOptionDrags)
{
    // Type default 0.5 and 1000 Hz: centre (FrequencyToPixel(1000) + 1, 145), unclamped.
    handle->setyCoordinate(60);
    EXPECT_EQ(window().press(106, 60, kLButton | kAlt),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "changed", "end"}));
    EXPECT_DOUBLE_EQ(handle->getxValue(), FrequencyToPixel(1000) + 1);
    EXPECT_DOUBLE_EQ(handle->getyValue(), 145);
    EXPECT_NEAR(handle->getViewSize().getCenter().x, FrequencyToPixel(1000) + 1, 1e-9);
    EXPECT_EQ(handle->getMouseableArea(), handle->getViewSize());
    EXPECT_EQ(handle->getDelta(), CPoint(FrequencyToPixel(1000) + 1 - 106, 85));
    window().move(200, 200, kLButton | kAlt); // no drag runs: nothing moves
    EXPECT_DOUBLE_EQ(handle->getyValue(), 145);

    recorder.calls.clear();
    const double x = handle->getxValue();
    window().press(x, 145, kLButton | kAlt | kShift);
    window().move(x, 155, kLButton | kAlt | kShift);
    window().release(x, 155, kLButton);
    // The reset place lies outside this handle's range; the drag brings it back to the edge,
    // away from the pointer, which so leaves the handle at the release.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "changed", "end", "end"}));
    expectCentre(handle, 300, 155);
}

TEST_F(GraphControlTest, ShiftFollowsEveryMovementAndTheReleaseClearsIt)
{
    window().move(106, 106, kShift); // hovering
    EXPECT_TRUE(handle->isShiftKeyDown());
    window().press(106, 106); // a press leaves the flag
    EXPECT_TRUE(handle->isShiftKeyDown());
    window().move(110, 106, kLButton);
    EXPECT_FALSE(handle->isShiftKeyDown());
    window().move(112, 106, kLButton | kShift);
    EXPECT_TRUE(handle->isShiftKeyDown());
    window().release(112, 106, kLButton | kShift);
    EXPECT_FALSE(handle->isShiftKeyDown());

    // Leaving the handle ends the listener's edit, pressed or not.
    recorder.calls.clear();
    window().move(112, 106);
    window().move(350, 250);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"end"}));
}
