// The mono edition's window: one microphone's meters, clip LEDs and gain panels.
#include "editor/PlugIn_View.h"

#include "EditRecorders.h"
#include "EditorImages.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"
#include "core/MicrophoneBox.h"
#include "editor/GainerFrame.h"
#include "editor/Peak2Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VSTGUI;
using Steinberg::Vst::GainerFrame;
using Steinberg::Vst::Peak2Frame;
using Steinberg::Vst::PlugIn_View;
using tessavine::test::EditorImages;
using tessavine::test::EditorWindow;
using tessavine::test::RecordingController;
using tessavine::test::ResourceFolder;

namespace {

// Must differ from kHelp in red or blue, the two channels the splash test compares.
constexpr CColor kCredits = EditorImages::kSplash;
const CColor kHelp(0, 255, 255, 255);

// Frame children from bottom to top.
enum Child {
    // The values are indices for getView, so they must follow the order in which the view adds its
    // children; kChildCount stays last to give their number.
    kSolo,
    kLeds,
    kGainOmni,
    kGainEight,
    kMeterOmni,
    kMeterEight,
    kGraph,
    kProximity,
    kCreditsArea,
    kHelpArea,
    kOmniSelector,
    kEightSelector,
    kChildCount
};

// The mono view opened and attached in a window of ours, with fixture images.
class PlugInViewMonoTest : public ::testing::Test
{
protected:
    PlugInViewMonoTest() : box(MicrophoneBox::Instance())
    {
        // The images have to be on disk before open builds the controls that show them.
        EditorImages::write(images);
        // Told apart from the credits picture.
        images.writePng("helpMono.png", 780, 380, [](int, int) { return kHelp; });

        view = new PlugIn_View(&controller);
        // An EXPECT because ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(view->open(win.systemWindow()));
        view->attached(win.systemWindow(), Steinberg::kPlatformTypeHIView);
    }
    ~PlugInViewMonoTest() override
    {
        // Undoes the constructor in reverse: the view is detached, then released, and only then is
        // the microphone box given back.
        view->removed();
        view->release();
        box->free();
    }

    CView* child(int i) const { return view->getFrame()->getView(i); }
    // The cast is unchecked, so T must fit the child at that index; the stacking order test guards
    // this.
    template <typename T> T* child(int i) const { return static_cast<T*>(child(i)); }
    float ledValue(int i) const
    {
        return static_cast<CControl*>(child<Peak2Frame>(kLeds)->getView(i))->getValue();
    }

    ResourceFolder images;
    MicrophoneBox* box;
    EditorWindow win;
    RecordingController controller;
    PlugIn_View* view = nullptr;
};

TEST_F(PlugInViewMonoTest, OpensWithOneMicrophonesControlsInStackingOrder)
{
    CFrame* frame = view->getFrame();
    // Stops here on a wrong count, since the loop below would otherwise ask for children that do
    // not exist.
    ASSERT_EQ(frame->getNbViews(), kChildCount);
    struct Expected
    {
        const char* type;
        CRect size;
    };
    const Expected expected[kChildCount] = {
        {"CViewContainer", CRect(8.5, 292, 133.5, 328)},
        {"CViewContainer", CRect(30, 73, 117, 86)},
        {"CViewContainer", CRect(10, 258, 70, 282)},
        {"CViewContainer", CRect(78, 258, 138, 282)},
        {"CVuMeter", CRect(30, 86, 51, 257)},
        {"CVuMeter", CRect(96, 86, 117, 257)},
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
    // Containers of several kinds all answer to "CViewContainer" above, so the gain panels are
    // told apart by their C++ type.
    EXPECT_NE(dynamic_cast<GainerFrame*>(child(kGainOmni)), nullptr);
    EXPECT_NE(dynamic_cast<GainerFrame*>(child(kGainEight)), nullptr);
    EXPECT_EQ(child<Peak2Frame>(kLeds)->getNbViews(), 2);
    EXPECT_EQ(child<CVuMeter>(kMeterEight)->getDecreaseStepValue(), 0.06f);
    // Both gain panels watch the pointer through the frame.
    EXPECT_EQ(frame->getNbMouseObservers(), 2);
}

TEST_F(PlugInViewMonoTest, GainsReachTheirPanelsAndLaterIndicesNothing)
{
    auto* omni = child<GainerFrame>(kGainOmni);
    auto* eight = child<GainerFrame>(kGainEight);
    // Gains arrive in dB and the knob spans -6 to +6: (3 + 6) / 12 = 0.75 and (-2.5 + 6) / 12 =
    // 0.291667.
    view->setValue(10, 3.0f);
    view->setValue(11, -2.5f);
    EXPECT_FLOAT_EQ(omni->getKnob()->getValue(), 0.75f);
    EXPECT_STREQ(omni->getValueLabel()->getText(), "+3.00");
    EXPECT_NEAR(eight->getKnob()->getValue(), 0.291667f, 1e-6);
    EXPECT_STREQ(eight->getValueLabel()->getText(), "-2.50");

    // In the stereo window 12 and 13 are the right channel's gains; here they must leave both
    // panels as they were.
    for (unsigned long index : {12ul, 13ul, 1000ul}) {
        view->setValue(index, 6.0f);
    }
    EXPECT_FLOAT_EQ(omni->getKnob()->getValue(), 0.75f);
    EXPECT_STREQ(eight->getValueLabel()->getText(), "-2.50");
    // Values set from outside must not come back to the controller as edits.
    EXPECT_TRUE(controller.edits.empty());
}

TEST_F(PlugInViewMonoTest, TwoPeakBlocksFillTheMetersAndLightTheirLeds)
{
    // The block holds the omni peak first, then the figure-eight one.
    float block[2] = {1.0f, 0.25f};
    view->setHiddenValue(0x10000, block);
    EXPECT_FLOAT_EQ(child<CControl>(kMeterOmni)->getValue(), 1.0f);
    // The meter shows exp(0.04 * dB): a peak of 0.25 is -12.04 dB, which gives exp(-0.482), about
    // 0.618.
    EXPECT_NEAR(child<CControl>(kMeterEight)->getValue(), std::exp(0.04 * 20 * std::log10(0.25)),
                1e-6);
    EXPECT_NEAR(child<CControl>(kMeterEight)->getValue(), 0.618, 0.001);
    EXPECT_EQ(ledValue(0), 1.0f);
    EXPECT_EQ(ledValue(1), 0.0f);
    // The omni meter is lit to its top; the figure-eight one is dark there.
    win.advance(50);
    // Both points are 4 pixels below the meters' top at y 86. At 0.618 of its 171 pixels the
    // figure-eight meter lights up to about y 151 at most, so it is dark here.
    EXPECT_EQ(win.pixel(40, 90).green, 200);
    EXPECT_EQ(win.pixel(106, 90).green, 40);

    // The figure-eight peak lights the right LED.
    float eightClips[2] = {0.5f, 1.0f};
    view->setHiddenValue(0x10000, eightClips);
    EXPECT_EQ(ledValue(1), 1.0f);
    EXPECT_FLOAT_EQ(child<CControl>(kMeterEight)->getValue(), 1.0f);
}

TEST_F(PlugInViewMonoTest, GainPanelsAndSelectorsEditAndTagsBeyondElevenAreDropped)
{
    // Linear drag, as the editor bridge sets it: on the omni gain knob at (10, 258, 34, 282),
    // 100 pixels up from -6 dB reach 0 dB.
    const Steinberg::int32 knobMode = Steinberg::Vst::EditController::hostKnobMode;
    // hostKnobMode is static and shared, so the old mode is restored after the drag; otherwise
    // later tests would run with linear knobs.
    Steinberg::Vst::EditController::hostKnobMode = kLinearMode;
    win.press(20, 270);
    win.move(20, 170, kLButton);
    win.release(20, 170);
    Steinberg::Vst::EditController::hostKnobMode = knobMode;
    // Calling back() on an empty vector is undefined, so the test has to stop here if the drag
    // made no edit.
    ASSERT_FALSE(controller.edits.empty());
    // The edit carries the gain in dB, not the knob's 0.5 for the middle of its range.
    EXPECT_EQ(controller.edits.back(), RecordingController::Edit(10, 0.0));

    controller.edits.clear();
    // Tag 12 is the first one past the last parameter. The same control is then sent again with
    // tag 11, so the single recorded edit shows that the tag alone decided.
    CControl stray(CRect(0, 0, 1, 1), view, 12);
    view->valueChanged(&stray);
    stray.setTag(11);
    stray.setValue(1.0f);
    view->valueChanged(&stray);
    EXPECT_EQ(controller.edits, (std::vector<RecordingController::Edit>{{11, 1.0}}));
}

TEST_F(PlugInViewMonoTest, SplashAreasShowTheMonoCreditsAndHelp)
{
    win.click(700, 20);
    win.advance(50);
    // This point lies over the graph, far from the small area clicked, so it shows the picture
    // only if the splash covers the window.
    EXPECT_EQ(win.pixel(400, 200).red, kCredits.red);
    EXPECT_EQ(win.pixel(400, 200).blue, kCredits.blue);
    // Closes the credits first, so that the next click reaches the help area and not the open
    // picture.
    win.click(700, 20);
    win.click(30, 366);
    win.advance(50);
    EXPECT_EQ(win.pixel(400, 200).red, kHelp.red);
    EXPECT_EQ(win.pixel(400, 200).blue, kHelp.blue);
    win.click(30, 366);
    EXPECT_TRUE(controller.edits.empty());
}

} // namespace
