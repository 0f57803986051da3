/*
 * Exercises a panel made of a knob and a value label, in both directions between knob and
 * controller. The rig writes the knob image, builds a window and adds two panels that share one
 * recording controller. Input sent to the window or straight to a knob comes out as edits of tag
 * and decibels, while a value set on the panel moves knob and label without an edit. Both
 * directions follow gain = 12 * knob - 6. Pixels are read after an idle pass, which does the
 * painting.
 */
#include "editor/DisplayKnob.h"

#include "EditRecorders.h"
#include "KnobProbes.h"

#include <vstgui/vstgui.h>

#include <vst3/EditController.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace VSTGUI;
using tessavine::test::EditorWindow;
using tessavine::test::gradedStripColours;
using tessavine::test::RecordingController;
using tessavine::test::ResourceFolder;

namespace {

// The stereo window's two left gain panels, tags 10 and 12, on a strip whose sub-image k is
// filled with red 8 k.
struct PanelRig
{
    PanelRig()
    {
        // The strip has to exist before the panels are built, since they are handed no bitmap. Red
        // runs from 0 to 240 in steps of 8, so one pixel tells which sub-image is drawn.
        resources.writeStrip("poti.png", 24, 24, gradedStripColours(31));
        CFrame* frame = window.makeFrame(CRect(0, 0, 780, 380));
        // The panels are 38 wide and overlap from x 35 to 47, but their knobs do not: they span x
        // 14 to 38 and 40 to 64.
        omniL = new DisplayKnob(CPoint(9, 258), frame, &controller, 10);
        omniR = new DisplayKnob(CPoint(35, 258), frame, &controller, 12);
        frame->addView(omniL);
        frame->addView(omniR);
        window.idle();
    }
    // Returns a std::string so that EXPECT_EQ compares characters, not pointers.
    std::string label(DisplayKnob* panel) const { return panel->getValueLabel()->getText(); }

    // Declared before the window, so the folder is created first and destroyed after it.
    ResourceFolder resources;
    EditorWindow window;
    RecordingController controller;
    // The frame owns both panels once they are added; the rig only borrows them.
    DisplayKnob* omniL;
    DisplayKnob* omniR;
};

} // namespace

TEST(DisplayKnob, BuildsKnobAndHiddenLabelAndRegistersWithTheFrame)
{
    PanelRig rig;
    EXPECT_EQ(rig.omniL->getViewSize(), CRect(9, 258, 47, 302));
    EXPECT_TRUE(rig.omniL->getTransparency());
    ASSERT_EQ(rig.omniL->getNbViews(), 2);
    EXPECT_EQ(rig.omniL->getView(0), rig.omniL->getKnob());
    EXPECT_EQ(rig.omniL->getView(1), rig.omniL->getValueLabel());
    CustomAnimKnob* knob = rig.omniL->getKnob();
    // Child rectangles are relative to the panel.
    EXPECT_EQ(knob->getViewSize(), CRect(5, 0, 29, 24));
    EXPECT_EQ(knob->getNumSubPixmaps(), 31);
    EXPECT_EQ(knob->getTag(), 10);
    EXPECT_EQ(knob->getValue(), 0.0f);
    CTextLabel* label = rig.omniL->getValueLabel();
    EXPECT_EQ(label->getViewSize(), CRect(0, 28, 38, 44));
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getBackColor(), CColor(180, 180, 180, 255));
    EXPECT_EQ(label->getFontColor(), CColor(10, 10, 10, 200));
    EXPECT_STREQ(label->getFont()->getName(), "Verdana");
    EXPECT_EQ(label->getFont()->getSize(), 10.0);
    EXPECT_STREQ(label->getText(), "");

    CFrame* frame = rig.window.frame();
    EXPECT_EQ(frame->getNbMouseObservers(), 2);
    // removeView also drops the frame's reference, so the panel must withdraw its observer as it
    // goes. rig.omniR must not be used after this.
    frame->removeView(rig.omniR);
    EXPECT_EQ(frame->getNbMouseObservers(), 1);
}

TEST(DisplayKnob, ReportsTheKnobAsGainInDecibels)
{
    struct Case
    {
        float knob;
        double gain;
        const char* text;
    };
    // Knob 0.75 gives 12 * 0.75 - 6 = 3 dB. A positive gain gets a plus sign, zero gets none.
    const Case cases[] = {{0.5f, 0.0, "0.00"},
                          {1.0f, 6.0, "+6.00"},
                          {0.0f, -6.0, "-6.00"},
                          {0.75f, 3.0, "+3.00"},
                          {0.25f, -3.0, "-3.00"}};
    PanelRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        rig.controller.edits.clear();
        CustomAnimKnob* knob = rig.omniR->getKnob();
        knob->setValue(c.knob);
        // setValue alone does not tell the listener; this call does, as a user's turn would.
        knob->valueChanged();
        ASSERT_EQ(rig.controller.edits.size(), 1u);
        EXPECT_EQ(rig.controller.edits[0].first, 12u);
        // An exact comparison works because these knob positions are exact in binary.
        EXPECT_EQ(rig.controller.edits[0].second, c.gain);
        EXPECT_EQ(rig.label(rig.omniR), c.text);
    }
}

TEST(DisplayKnob, HostValuesMoveTheKnobAndReportNothing)
{
    struct Case
    {
        float gain;
        float knob;
        int subImage;
        const char* text;
    };
    // The knob is (gain + 6) / 12 held within 0 to 1, and the sub-image is 30 * knob rounded down:
    // 3 dB gives 0.75, then 22.5, so 22. At 9 dB the knob stops at 1 while the label still shows
    // the gain as given.
    const Case cases[] = {{3.0f, 0.75f, 22, "+3.00"},
                          {-6.0f, 0.0f, 0, "-6.00"},
                          {0.0f, 0.5f, 15, "0.00"},
                          {9.0f, 1.0f, 30, "+9.00"},
                          {-1.234f, 0.397166f, 11, "-1.23"},
                          // Far outside the range: the label is cut to its room.
                          {-123456.0f, 0.0f, 0, "-123456"}};
    PanelRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        rig.omniL->setValue(c.gain);
        EXPECT_NEAR(rig.omniL->getKnob()->getValue(), c.knob, 1e-6);
        EXPECT_TRUE(rig.omniL->getKnob()->isDirty());
        EXPECT_EQ(rig.label(rig.omniL), c.text);
        rig.window.idle();
        EXPECT_EQ(rig.window.pixel(14 + 12, 258 + 12).red, 8 * c.subImage);
    }
    // The edits are not cleared between cases, so this covers the whole loop.
    EXPECT_TRUE(rig.controller.edits.empty());
}

TEST(DisplayKnob, DragWheelKeysAndOptionClickReachTheController)
{
    PanelRig rig;
    // The tag-10 knob lies at (14, 258, 38, 282) in the frame.
    rig.window.press(20, 270);
    rig.window.move(20, 170, kLButton); // 100 pixels up: from -6 to 0 dB
    rig.window.release(20, 170);
    ASSERT_FALSE(rig.controller.edits.empty());
    // Only the last edit is checked, as the number of edits along the drag is left open.
    EXPECT_EQ(rig.controller.edits.back(), std::make_pair(10u, 0.0));
    rig.window.idle();

    rig.controller.edits.clear();
    // One wheel step adds 0.1: the knob goes from 0.5 to 0.6, which is 1.2 dB.
    EXPECT_TRUE(rig.window.wheel(20, 270, 1));
    ASSERT_EQ(rig.controller.edits.size(), 1u);
    EXPECT_NEAR(rig.controller.edits[0].second, 1.2, 1e-5);
    rig.window.idle();

    // The press above gave the knob the focus.
    rig.controller.edits.clear();
    // With Shift the step is 0.01, so 0.6 becomes 0.59 (1.08 dB); the plain key then takes 0.1,
    // giving 0.49 (-0.12 dB).
    EXPECT_EQ(rig.window.key(VKEY_DOWN, MODIFIER_SHIFT), 1);
    EXPECT_EQ(rig.window.key(VKEY_DOWN), 1);
    ASSERT_EQ(rig.controller.edits.size(), 2u);
    EXPECT_NEAR(rig.controller.edits[0].second, 1.2 - 0.12, 1e-5);
    EXPECT_NEAR(rig.controller.edits[1].second, -0.12, 1e-5);
    rig.window.idle();

    rig.controller.edits.clear();
    EXPECT_EQ(rig.window.click(20, 270, kLButton | kAlt),
              kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(rig.controller.edits,
              (std::vector<std::pair<Steinberg::Vst::ParamID, double>>{{10u, 0.0}}));
    EXPECT_EQ(rig.label(rig.omniL), "0.00");
    // The knob already stands at 0 dB, so a second reset adds no edit.
    rig.window.click(20, 270, kLButton | kAlt);
    EXPECT_EQ(rig.controller.edits.size(), 1u);

    // The right panel's knob (40, 258, 64, 282) reports its own tag.
    rig.controller.edits.clear();
    rig.window.wheel(60, 270, 1);
    ASSERT_EQ(rig.controller.edits.size(), 1u);
    EXPECT_EQ(rig.controller.edits[0].first, 12u);
}

TEST(DisplayKnob, LabelShowsOnlyWhileThePointerIsOverItsOwnKnob)
{
    PanelRig rig;
    CTextLabel* left = rig.omniL->getValueLabel();
    CTextLabel* right = rig.omniR->getValueLabel();
    rig.window.move(20, 270); // on the left knob
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    // Still inside the panel, which reaches down to y 302, but below the knob's end at 282.
    rig.window.move(20, 295); // on the left panel's label area
    EXPECT_FALSE(left->isVisible());
    rig.window.move(60, 270); // on the right knob
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    rig.window.move(200, 100); // off both panels
    EXPECT_FALSE(right->isVisible());

    // A knob that is not this panel's is ignored even when reported.
    rig.omniL->onMouseEntered(rig.omniR->getKnob(), rig.window.frame());
    EXPECT_FALSE(left->isVisible());
}
