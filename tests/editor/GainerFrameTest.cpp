/*
 * Checks a gain panel made of a knob, a value label and a caption, in both directions. Knob
 * changes go out through the controller as decibel edits, while values set from the host turn the
 * knob and write the text. Mouse events sent through the window decide whether text or caption
 * shows. Each test builds its own PanelRig, whose two panels carry tags 10 and 11, so an effect on
 * the wrong panel becomes visible.
 */
#include "editor/GainerFrame.h"

#include "EditRecorders.h"
#include "KnobProbes.h"

#include <vstgui/vstgui.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSTGUI;
using Steinberg::Vst::GainerFrame;
using tessavine::test::EditorWindow;
using tessavine::test::gradedStripColours;
using tessavine::test::RecordingController;
using tessavine::test::ResourceFolder;

namespace {

using Edits = std::vector<RecordingController::Edit>;

// The mono window's two gain panels, on a knob strip whose sub-image k is filled with red 8 k
// and a caption of plain blue.
struct PanelRig
{
    PanelRig()
    {
        // The pictures are written before the panels are built, so that they exist by then. Red 8
        // k stays within a byte up to the last sub-image, 30, which gives 240.
        resources.writeStrip("poti.png", 24, 24, gradedStripColours(31));
        resources.writePng("gain.png", 32, 11, [](int, int) { return CColor(0, 0, 255, 255); });
        CFrame* frame = window.makeFrame(CRect(0, 0, 780, 380));
        omni = new GainerFrame(CPoint(10, 258), frame, &controller, 10);
        eight = new GainerFrame(CPoint(78, 258), frame, &controller, 11);
        frame->addView(omni);
        frame->addView(eight);
        window.idle();
    }
    static std::string text(GainerFrame* panel) { return panel->getValueLabel()->getText(); }
    static bool showsText(GainerFrame* panel)
    {
        // Both views are tested here and in showsCaption, so a state with both or neither visible
        // fails either check.
        return panel->getValueLabel()->isVisible() && !panel->getCaption()->isVisible();
    }
    static bool showsCaption(GainerFrame* panel)
    {
        return !panel->getValueLabel()->isVisible() && panel->getCaption()->isVisible();
    }

    ResourceFolder resources;
    EditorWindow window;
    RecordingController controller;
    GainerFrame* omni;
    GainerFrame* eight;
};

} // namespace

TEST(GainerFrame, BuildsKnobLabelAndCaptionAndRegistersWithTheFrame)
{
    PanelRig rig;
    EXPECT_EQ(rig.eight->getViewSize(), CRect(78, 258, 138, 282));
    EXPECT_TRUE(rig.eight->getTransparency());
    EXPECT_TRUE(rig.eight->wantsFocus());
    ASSERT_EQ(rig.eight->getNbViews(), 3);
    EXPECT_EQ(rig.eight->getView(0), rig.eight->getKnob());
    EXPECT_EQ(rig.eight->getView(1), rig.eight->getValueLabel());
    EXPECT_EQ(rig.eight->getView(2), rig.eight->getCaption());

    CustomAnimKnob* knob = rig.eight->getKnob();
    EXPECT_EQ(knob->getViewSize(), CRect(0, 0, 24, 24));
    EXPECT_EQ(knob->getTag(), 0x4731506F);
    EXPECT_EQ(knob->getNumSubPixmaps(), 31);
    EXPECT_EQ(knob->getMin(), 0.0f);
    EXPECT_EQ(knob->getMax(), 1.0f);

    CTextLabel* label = rig.eight->getValueLabel();
    EXPECT_EQ(label->getViewSize(), CRect(28, 3, 58, 23));
    EXPECT_TRUE(label->getTransparency());
    EXPECT_EQ(label->getFontColor(), CColor(10, 10, 10, 255));
    EXPECT_STREQ(label->getFont()->getName(), "Verdana");
    EXPECT_EQ(label->getFont()->getSize(), 10.0);
    EXPECT_STREQ(label->getText(), "");
    EXPECT_EQ(rig.eight->getCaption()->getViewSize(), CRect(28, 8, 60, 19));
    EXPECT_TRUE(PanelRig::showsCaption(rig.eight));
    // The caption's picture is drawn beside the knob.
    EXPECT_EQ(rig.window.pixel(78 + 40, 258 + 12).blue, 255);

    CFrame* frame = rig.window.frame();
    EXPECT_EQ(frame->getNbMouseObservers(), 2);
    // By default removeView also gives up the frame's reference, so rig.eight must not be used
    // after this. The observer count falls with it, which shows that the panel unregisters itself.
    frame->removeView(rig.eight);
    EXPECT_EQ(frame->getNbMouseObservers(), 1);
}

TEST(GainerFrame, ReportsTheKnobAsGainInDecibelsAndLeavesTheTextToTheHost)
{
    struct Case
    {
        float knob;
        double gain;
    };
    const Case cases[] = {{0.5f, 0.0}, {1.0f, 6.0}, {0.0f, -6.0}, {0.75f, 3.0}, {0.1f, -4.8}};
    PanelRig rig;
    // Sets a known text first. The knob changes below must leave it at -1.00, because only a host
    // value rewrites the label.
    rig.omni->setValue(-1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        rig.controller.edits.clear();
        CustomAnimKnob* knob = rig.omni->getKnob();
        knob->setValue(c.knob);
        // setValue alone does not notify the listener; valueChanged does, and that is what makes
        // the panel send its edit.
        knob->valueChanged();
        // In double precision from the float knob value.
        const double expected = 12.0 * (static_cast<double>(c.knob) - 0.5);
        // Ties the formula to the table, for example 12 * (0.75 - 0.5) = 3 dB. The edit itself is
        // then compared exactly, so rounding the gain to single precision on the way would fail
        // for a knob at 0.1.
        EXPECT_NEAR(expected, c.gain, 1e-6);
        EXPECT_EQ(rig.controller.edits, (Edits{{10u, expected}}));
        EXPECT_EQ(PanelRig::text(rig.omni), "-1.00");
    }

    // Only the knob's tag is heard.
    rig.controller.edits.clear();
    // This knob carries 10, the panel's parameter tag, rather than the tag of the panel's own
    // knob, and its change must still be ignored.
    CustomAnimKnob stranger(CRect(0, 0, 24, 24), rig.omni, 10, 31, 24, nullptr, CPoint(0, 0));
    stranger.setValue(1.0f);
    rig.omni->valueChanged(&stranger);
    EXPECT_TRUE(rig.controller.edits.empty());
}

TEST(GainerFrame, HostValuesMoveTheKnobAndSetTheText)
{
    struct Case
    {
        float gain;
        float knob;
        int subImage;
        const char* text;
    };
    // The knob is gain / 12 + 0.5, held within 0 to 1, and the sub-image is the knob times 30,
    // rounded down: -2.5 dB gives 0.291667, then 8.75, so picture 8. The text is not limited with
    // the knob, so 9 dB still reads +9.00, and zero has no sign.
    const Case cases[] = {{0.0f, 0.5f, 15, "0.00"},
                          {6.0f, 1.0f, 30, "+6.00"},
                          {-6.0f, 0.0f, 0, "-6.00"},
                          {0.04f, 0.503333f, 15, "+0.04"},
                          {-2.5f, 0.291667f, 8, "-2.50"},
                          {9.0f, 1.0f, 30, "+9.00"},
                          // Far outside the range: the text is cut to its room.
                          {-123456.0f, 0.0f, 0, "-123456"}};
    PanelRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        rig.eight->setValue(c.gain);
        EXPECT_NEAR(rig.eight->getKnob()->getValue(), c.knob, 1e-6);
        EXPECT_EQ(PanelRig::text(rig.eight), c.text);
        // The new value must be redrawn before the pixel at the knob's centre can tell which
        // sub-image is shown.
        rig.window.idle();
        EXPECT_EQ(rig.window.pixel(78 + 12, 258 + 12).red, 8 * c.subImage);
    }
    // Host values must not come back as edits, or the host and the panel could answer each other.
    EXPECT_TRUE(rig.controller.edits.empty());
}

TEST(GainerFrame, TextReplacesTheCaptionWhileThePointerIsOverThePanel)
{
    PanelRig rig;
    rig.window.move(10 + 40, 258 + 12); // on the caption
    EXPECT_TRUE(PanelRig::showsText(rig.omni));
    EXPECT_TRUE(PanelRig::showsCaption(rig.eight));
    rig.window.move(10 + 12, 258 + 12); // onto the knob, still in the panel
    EXPECT_TRUE(PanelRig::showsText(rig.omni));
    // The pointer goes straight from one panel to the other, so a single move has to restore one
    // caption and hide the other.
    rig.window.move(78 + 12, 258 + 12); // onto the other panel's knob
    EXPECT_TRUE(PanelRig::showsCaption(rig.omni));
    EXPECT_TRUE(PanelRig::showsText(rig.eight));
    rig.window.move(78 + 30, 258 + 30); // below both panels
    EXPECT_TRUE(PanelRig::showsCaption(rig.eight));

    // A child of the panel entering or leaving is not the panel.
    rig.omni->onMouseEntered(rig.omni->getKnob(), rig.window.frame());
    EXPECT_TRUE(PanelRig::showsCaption(rig.omni));
    rig.omni->onMouseEntered(rig.omni, rig.window.frame());
    rig.omni->onMouseExited(rig.omni->getCaption(), rig.window.frame());
    EXPECT_TRUE(PanelRig::showsText(rig.omni));
}

TEST(GainerFrame, PressesAreHandledAndOnlyTheKnobTurns)
{
    PanelRig rig;
    // Beside the knob: handled, nothing changes.
    EXPECT_EQ(rig.window.press(10 + 40, 258 + 12), kMouseEventHandled);
    rig.window.move(10 + 40, 200, kLButton);
    rig.window.release(10 + 40, 200);
    EXPECT_TRUE(rig.controller.edits.empty());
    // The knob still stands at its initial 0, which is -6 dB and the starting point of the drag
    // below.
    EXPECT_EQ(rig.omni->getKnob()->getValue(), 0.0f);

    // On the knob: 100 pixels up from -6 dB reach 0 dB; the text stays shown while the
    // press is held outside the panel and goes at the release.
    EXPECT_EQ(rig.window.press(10 + 12, 258 + 12), kMouseEventHandled);
    // These 100 pixels cover half the knob's range, from 0 to 0.5, and end at y 170, well above
    // the panel's top edge at 258.
    rig.window.move(10 + 12, 258 + 12 - 100, kLButton);
    ASSERT_FALSE(rig.controller.edits.empty());
    EXPECT_EQ(rig.controller.edits.back(), RecordingController::Edit(10u, 0.0));
    EXPECT_TRUE(PanelRig::showsText(rig.omni));
    rig.window.release(10 + 12, 258 + 12 - 100);
    EXPECT_TRUE(PanelRig::showsCaption(rig.omni));

    // An Option-click resets the knob to its middle; the panel still answers handled.
    rig.eight->setValue(6.0f);
    // Drops the edits left by the drag on the other panel, so the list compared below holds the
    // reset alone: knob 0.5, hence 0 dB, under tag 11.
    rig.controller.edits.clear();
    EXPECT_EQ(rig.window.click(78 + 12, 258 + 12, kLButton | kAlt), kMouseEventHandled);
    EXPECT_EQ(rig.controller.edits, (Edits{{11u, 0.0}}));
}
