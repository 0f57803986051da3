// The panels with the images of resources/, placed as the stereo window places them.
#include "EditRecorders.h"
#include "EditorWindow.h"
#include "editor/ExpandableButton.h"
#include "editor/Peak2Frame.h"
#include "editor/SoloFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace VSTGUI;

namespace {

// Each test starts with a freshly built frame, and the resource folder, which is global state, is
// put back afterwards so that later tests find their own images.
class PanelImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("TESSAVINE_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        previousFolder = getResourceFolder();
        setResourceFolder(std::string(source) + "/resources");

        CFrame* frame = window.makeFrame(CRect(0, 0, 780, 380));
        frame->addView(new Steinberg::Vst::SoloFrame(CPoint(8.5, 292), &controller, 8));
        leds = new Steinberg::Vst::Peak2Frame(CRect(17, 73, 131, 86), 25.0f);
        frame->addView(leds);
        // Added after the LEDs, so the selector lies above them: its rectangle covers the whole
        // LED row's height, and the point (27, 80) is inside both.
        omni = selector(CRect(10, 52, 66, 257), 6, "omniText.png", "omniSelector.png");
        frame->addView(omni);
        frame->addView(selector(CRect(79, 52, 135, 257), 7, "eightText.png", "eightSelector.png"));
        window.idle();
    }
    void TearDown() override
    {
        window.closeFrame();
        setResourceFolder(previousFolder);
    }

    ExpandableButton* selector(const CRect& r, int32 tag, const char* strip, const char* list)
    {
        auto* stripImage = new CBitmap(CResourceDescription(strip));
        auto* listImage = new CBitmap(CResourceDescription(list));
        // With r's top at 52, the 5 puts the open list's first row at y 57 and the last 2 puts the
        // closed strip at y 54.
        auto* s = new ExpandableButton(r, &listener, tag, 2, stripImage, listImage, 5, 2);
        // Gives up the reference that came with new; the button holds its own for as long as it
        // needs the image.
        stripImage->forget();
        listImage->forget();
        return s;
    }

    std::string previousFolder;
    tessavine::test::EditorWindow window;
    tessavine::test::RecordingController controller;
    tessavine::test::RecordingListener listener;
    Steinberg::Vst::Peak2Frame* leds = nullptr;
    ExpandableButton* omni = nullptr;
};

TEST_F(PanelImagesTest, TheSelectorStripEndsAboveTheLedRowThatLiesBeneathIt)
{
    // One strip row is 18 high: the strip shows from y 54 to 72, the LEDs start at 73.
    EXPECT_EQ(omni->getHeightOfOneImage(), 18);
    float clip[4] = {1.0f, 0, 0, 0};
    leds->setValue(clip);
    window.idle();
    // Read while the LED is lit, as the reference for the comparison after the click.
    const int litRed = window.pixel(27, 80).red;
    // The selector does not take a press below its strip; the LED beneath it does.
    EXPECT_EQ(window.press(27, 80), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    // The click only changes the LED's state; the pixel follows when the idle repaints it.
    window.idle();
    EXPECT_LT(window.pixel(27, 80).red, litRed);
}

TEST_F(PanelImagesTest, TheOpenListSelectsTheModelRowsOverTheMeters)
{
    // Rows of 18 from y 57: title to 75, first model to 93, second to 111.
    ASSERT_EQ(window.press(38, 60), kMouseEventHandled);
    window.release(38, 100);
    EXPECT_EQ(omni->getValue(), 1);
    ASSERT_EQ(window.press(38, 60), kMouseEventHandled);
    // y 80 falls in the first model's row, 75 to 93, so the value goes back from 1 to 0.
    window.release(38, 80);
    EXPECT_EQ(omni->getValue(), 0);
}

TEST_F(PanelImagesTest, SoloButtonsShowTheirOnImage)
{
    // Sampled before the click, so the test needs no knowledge of the colours in the shipped
    // image.
    const carbon::Pixel off = window.pixel(30, 300);
    window.click(30, 300);
    window.idle();
    const carbon::Pixel on = window.pixel(30, 300);
    EXPECT_NE(on.red, off.red);
    ASSERT_EQ(controller.edits.size(), 1u);
    EXPECT_EQ(controller.edits[0].second, 1.0);
}

} // namespace
