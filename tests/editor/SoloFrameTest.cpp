/*
 * Drives a four-button panel in a test window from both sides. Simulated mouse presses must change
 * the buttons and send one edit with a code to the recording controller, while setValue must
 * change the buttons and send nothing. The fixture builds a fresh window, controller and panel for
 * each test, and buttons() turns the lit state into a string that both directions are checked
 * against.
 */
#include "editor/SoloFrame.h"
#include "EditRecorders.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VSTGUI;
using Steinberg::Vst::SoloFrame;
using tessavine::test::RecordingController;

namespace {

// The panel where the editor puts it, (8.5, 292), so its buttons are at window
// x 8.5 to 60.5 (left) and 76.5 to 128.5 (right), y 292 to 310 (pre) and 308 to 326 (post).
constexpr double kLeftX = 30, kRightX = 100, kPreY = 295, kPostY = 320, kOverlapY = 292 + 17;

class SoloFrameTest : public ::testing::Test
{
protected:
    SoloFrameTest()
    {
        // The first colour is the off image and the second the on image. Pre buttons differ in
        // blue and post buttons in green, so a single pixel's 80 or 250 tells which state was
        // drawn.
        resources.writeStrip("PreButton.png", 52, 18,
                             {CColor(0, 0, 80, 255), CColor(0, 0, 250, 255)});
        resources.writeStrip("PostButton.png", 52, 18,
                             {CColor(0, 80, 0, 255), CColor(0, 250, 0, 255)});
        // The 8 is the tag that the recorded edits must carry.
        panel = new SoloFrame(CPoint(8.5, 292), &controller, 8);
        window.makeFrame(CRect(0, 0, 780, 380))->addView(panel);
        window.idle();
    }

    // The buttons as '1' (on) and '0': left pre, left post, right pre, right post.
    std::string buttons()
    {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            // The unchecked cast relies on the panel's first four children being its button
            // controls, in this order.
            s += static_cast<CControl*>(panel->getView(i))->getValue() == 1.0f ? '1' : '0';
        }
        return s;
    }

    tessavine::test::ResourceFolder resources;
    tessavine::test::EditorWindow window;
    RecordingController controller;
    SoloFrame* panel = nullptr;
};

TEST_F(SoloFrameTest, APressReportsTheCodeAndSwitchesTheOtherButtons)
{
    struct Case
    {
        const char* name;
        float shown; // the code the buttons show before the press
        double x, y;
        int32 modifiers;
        double code;
        const char* after;
    };
    // The codes are 0 for none, 1 left pre, 2 both pres, 3 right pre, 4 left post, 5 both posts
    // and 6 right post. Switching off a lit button reports 0 even if its neighbour stays lit: from
    // code 2, a press on left pre leaves "0010".
    const Case cases[] = {
        {"left pre", 0, kLeftX, kPreY, 0, 1, "1000"},
        {"Shift left pre", 0, kLeftX, kPreY, kShift, 2, "1010"},
        {"Shift right pre", 0, kRightX, kPreY, kShift, 2, "1010"},
        {"right pre after left pre", 1, kRightX, kPreY, 0, 3, "0010"},
        {"left pre after both posts", 5, kLeftX, kPreY, 0, 1, "1000"},
        {"Shift left pre after right pre", 3, kLeftX, kPreY, kShift, 2, "1010"},
        {"Shift left post", 2, kLeftX, kPostY, kShift, 4, "0100"},
        {"right post", 2, kRightX, kPostY, 0, 6, "0001"},
        {"the rows' overlap is the post button's", 0, kLeftX, kOverlapY, 0, 4, "0100"},
        {"a lit pre beside another lit one goes off alone", 2, kLeftX, kPreY, 0, 0, "0010"},
        {"a lit post goes off", 4, kLeftX, kPostY, 0, 0, "0000"},
        {"Shift on a lit button", 1, kLeftX, kPreY, kShift, 0, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setValue(c.shown);
        // Drops the previous case's edit, so the count of one below belongs to this press alone.
        controller.edits.clear();
        // Never kept: the release reaches nobody and flips nothing back.
        EXPECT_EQ(window.press(c.x, c.y, kLButton | c.modifiers), kMouseEventNotHandled);
        window.move(c.x + 3, c.y, kLButton | c.modifiers);
        window.release(c.x + 3, c.y, kLButton | c.modifiers);
        // Stops the test here if no edit came, since the next lines index the first one.
        ASSERT_EQ(controller.edits.size(), 1u);
        EXPECT_EQ(controller.edits[0].first, 8u);
        EXPECT_EQ(controller.edits[0].second, c.code);
        EXPECT_EQ(buttons(), c.after);
    }
}

TEST_F(SoloFrameTest, APressWithoutTheLeftButtonDoesNothing)
{
    EXPECT_EQ(window.press(kLeftX, kPreY, kRButton | kShift), kMouseEventNotHandled);
    window.release(kLeftX, kPreY, kRButton | kShift);
    EXPECT_TRUE(controller.edits.empty());
    EXPECT_EQ(buttons(), "0000");
    // That press's Shift is not carried over to the next one.
    window.click(kLeftX, kPreY);
    // A Shift left over from the right-button press would give code 2 here.
    EXPECT_EQ(controller.edits.back().second, 1.0);
}

TEST_F(SoloFrameTest, AShownValueSetsAllFourButtonsFromItsWholePart)
{
    struct Case
    {
        float state;
        const char* after; // from "1000" (code 1)
    };
    // Fractions are cut toward zero, so 2.9 acts as 2 and -0.5 as 0. Values whose whole part is
    // outside 0 to 6, and NaN, leave the buttons as they were.
    const Case cases[] = {
        {0, "0000"}, {1, "1000"},  {2, "1010"},     {2.9f, "1010"},   {3, "0010"},
        {4, "0100"}, {5, "0101"},  {6, "0001"},     {6.99f, "0001"},  {-0.5f, "0000"},
        {7, "1000"}, {-1, "1000"}, {1e10f, "1000"}, {-1e10f, "1000"}, {std::nanf(""), "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("setValue(" + std::to_string(c.state) + ")");
        // Starting from code 1 makes an ignored value visible as an unchanged "1000".
        panel->setValue(1);
        panel->setValue(c.state);
        EXPECT_EQ(buttons(), c.after);
    }
    EXPECT_TRUE(controller.edits.empty());

    panel->setValue(5);
    window.idle();
    EXPECT_EQ(window.pixel(30, 320).green, 250); // both post buttons show their on image
    EXPECT_EQ(window.pixel(100, 320).green, 250);
    EXPECT_EQ(window.pixel(30, 300).blue, 80);
}

} // namespace
