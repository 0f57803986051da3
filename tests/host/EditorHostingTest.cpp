// The editor in the host's window: the process's view roads, the bridge between host control
// values and the editor view, drawing into the window, and teardown while the window is open.
#include "EditionHost.h"

#include "AllocationCounter.h"
#include "EditorImages.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"
#include "StdoutCapture.h"

#include "core/MicrophoneBox.h"
#include "editor/PlugIn_View.h"
#include "host/CTemplateCustomUI.h"
#include "host/CTemplateNoUIView.h"
#include "host/HostValueConversion.h"

#include <carbon/CoreGraphics.h>
#include <carbon/QuickDraw.h>
#include <carbon/Timer.h>
#include <vstgui/vstgui.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tessavine::test::EditionHost;
using tessavine::test::EditorImages;
using tessavine::test::EditorWindow;
using tessavine::test::ResourceFolder;

namespace {

// Frame children the tests look at (bottom to top).
constexpr int kKnobOmniR = 3;
constexpr int kMeterOmniL = 6;
constexpr int kProximity = 11;

// The proximity button's centre in the window.
constexpr double kProximityX = 100;
// The tests that pass a Point write this spot as {336, 100}, because a QuickDraw Point holds the
// vertical coordinate first.
constexpr double kProximityY = 336;

// Compares red, green and blue; alpha is left out.
bool isColour(carbon::Pixel p, VSTGUI::CColor c)
{
    return p.red == c.red && p.green == c.green && p.blue == c.blue;
}

// A stereo instance made by a host that shows plug-in views, and a host window whose content
// is 402 pixels high: 22 more than the editor.
class EditorHostingTest : public ::testing::Test
{
protected:
    // With views shown, the library asks for the host view while the instance is made, so the
    // bridge exists when a test starts, though its window is still closed. The images need to be
    // on disk only by the first openWindow().
    explicit EditorHostingTest(EditionHost::Automation automation = EditionHost::Automation::none)
        : host(std::make_unique<EditionHost>(automation, EditionHost::Views::shown)), win(780, 402)
    {
        EditorImages::write(images);
    }

    CTemplateCustomUI& bridge() const
    {
        // Dereferenced unchecked, which relies on this fixture's host showing views. A host
        // without them has no bridge until something asks for it.
        return *dynamic_cast<CTemplateCustomUI*>(host->process().getEditor());
    }
    Steinberg::Vst::PlugIn_View& view() const { return *bridge().getView(); }
    VSTGUI::CControl* control(int child) const
    {
        // The cast is unchecked: child must be the index of a control, not of a container. The
        // omni knob sits inside a panel, which is why knobOmniR() goes one level deeper.
        return static_cast<VSTGUI::CControl*>(view().getFrame()->getView(child));
    }
    float knobOmniR() const
    {
        auto* panel = static_cast<VSTGUI::CViewContainer*>(view().getFrame()->getView(kKnobOmniR));
        return static_cast<VSTGUI::CControl*>(panel->getView(0))->getValue();
    }
    void openWindow() { EXPECT_EQ(host->table().setViewPort(host->instance(), port()), 0); }
    void closeWindow() { EXPECT_EQ(host->table().setViewPort(host->instance(), nullptr), 0); }
    GrafPtr port() { return win.window().port(); }
    void idle() { EXPECT_EQ(host->table().idle(host->instance()), 0); }
    int32_t draw(Rect update) { return host->table().draw(host->instance(), &update); }

    // Members are destroyed in reverse, so the window goes first, then the host, and the image
    // folder last.
    ResourceFolder images;
    std::unique_ptr<EditionHost> host;
    EditorWindow win;
};

// For edits that must travel through the host's automation service and be applied before the edit
// call returns.
class EditorHostingWithAutomationTest : public EditorHostingTest
{
protected:
    EditorHostingWithAutomationTest() : EditorHostingTest(EditionHost::Automation::answerAtOnce) {}
};

TEST(EditorHostingViewRect, AskingForTheViewRectMakesTheBridgeAndGivesTheEditorsSize)
{
    EditionHost host; // no plug-in views: nothing has made the bridge yet
    ASSERT_EQ(host.process().getEditor(), nullptr);
    Rect r;
    EXPECT_EQ(host.table().getViewRect(host.instance(), &r), 0);
    EXPECT_NE(host.process().getEditor(), nullptr);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 380);
    EXPECT_EQ(r.right, 780);
}

TEST(EditorHostingViewRect, TheHostViewHoldsOneDisabledForwardingViewOfTheEditorsSize)
{
    // Declared before the host so that it is destroyed after it, the same order the library
    // follows.
    std::unique_ptr<CPlugInView> hostView; // the library deletes it after the process
    EditionHost host;
    hostView.reset(host.process().CreateCPlugInView());
    ASSERT_NE(hostView, nullptr);
    EXPECT_EQ(hostView->bounds().right, 780);
    EXPECT_EQ(hostView->bounds().bottom, 380);
    ASSERT_EQ(hostView->subViews().size(), 1u);
    CPlugInView* inner = hostView->subViews()[0].get();
    EXPECT_NE(dynamic_cast<CTemplateNoUIView*>(inner), nullptr);
    EXPECT_EQ(inner->bounds().left, 0);
    EXPECT_EQ(inner->bounds().top, 0);
    EXPECT_EQ(inner->bounds().right, 780);
    EXPECT_EQ(inner->bounds().bottom, 380);
    EXPECT_FALSE(inner->isEnabled());
}

TEST(EditorHostingViewRect, AFailedHostViewLeavesNeitherBridgeNorView)
{
    EditionHost host;
    const std::string message = "Tessavine: cannot make the plug-in view: std::bad_alloc\n";
    // The bridge itself cannot be made.
    {
        tessavine::test::StdoutCapture out;
        // Index 0 fails the very next allocation, which here belongs to the bridge.
        tessavine::test::AllocationFailure failure(0);
        EXPECT_EQ(host.process().CreateCPlugInView(), nullptr);
        EXPECT_TRUE(failure.happened());
        EXPECT_EQ(out.take(), message);
    }
    EXPECT_EQ(host.process().getEditor(), nullptr);

    // The bridge exists (the host asked for the size first); the host view cannot be made.
    Rect r;
    ASSERT_EQ(host.table().getViewRect(host.instance(), &r), 0);
    ASSERT_NE(host.process().getEditor(), nullptr);
    {
        tessavine::test::StdoutCapture out;
        // The same index now hits the host view, because the bridge is already made and needs no
        // allocation.
        tessavine::test::AllocationFailure failure(0);
        EXPECT_EQ(host.process().CreateCPlugInView(), nullptr);
        EXPECT_TRUE(failure.happened());
        EXPECT_EQ(out.take(), message);
    }
    // The bridge that existed before the failed call is gone too, so a later attempt starts from
    // nothing.
    EXPECT_EQ(host.process().getEditor(), nullptr);
}

TEST_F(EditorHostingTest, APortOpensTheEditorShowingEveryHostValue)
{
    // Host controls count from 1 and the conversion's parameters from 0, so control 13 is
    // converted as parameter 12.
    const int32_t threeDb = ConvertFloatToDigiValue(12, 3.0f);
    host->setValue(13, threeDb);
    host->setValue(10, ConvertFloatToDigiValue(9, 1.0f));
    idle(); // the changes reach a closed editor: nothing to show them yet
    EXPECT_FALSE(bridge().isOpen());

    openWindow();
    ASSERT_TRUE(bridge().isOpen());
    ASSERT_NE(view().getFrame(), nullptr);
    EXPECT_TRUE(view().isIdleTimerRunning());
    // The knob runs linearly from -6 to +6 dB, so 3 dB shows as (3 + 6) / 12 = 0.75 and the -6 dB
    // set below as 0.
    EXPECT_FLOAT_EQ(knobOmniR(), 0.75f);
    EXPECT_EQ(control(kProximity)->getValue(), 1.0f);

    // Later host changes follow.
    host->setValue(13, ConvertFloatToDigiValue(12, -6.0f));
    idle();
    EXPECT_FLOAT_EQ(knobOmniR(), 0.0f);
}

TEST_F(EditorHostingTest, EveryOpeningBuildsAfreshAndATwiceClosedWindowStaysClosed)
{
    openWindow();
    host->setValue(13, ConvertFloatToDigiValue(12, 6.0f));
    idle();
    closeWindow();
    EXPECT_FALSE(bridge().isOpen());
    EXPECT_EQ(view().getFrame(), nullptr);
    EXPECT_FALSE(view().isIdleTimerRunning());
    // Closing again must still return 0 and change nothing.
    closeWindow();
    EXPECT_FALSE(bridge().isOpen());

    host->setValue(13, ConvertFloatToDigiValue(12, 3.0f));
    idle(); // ignored while closed
    openWindow();
    // The old view stood at 6 dB, which would read 1.0. Seeing 0.75 shows that the new view took
    // its value from the host, including a change made while the window was closed.
    EXPECT_FLOAT_EQ(knobOmniR(), 0.75f);
}

TEST_F(EditorHostingTest, EditsSetTheHostControlWithTheConvertedValue)
{
    openWindow();
    // An edit carries the parameter's tag, counted from 0, and its plain value, so tag 3 at 1000
    // Hz arrives at control 4. This host has no automation, so the value is stored before the call
    // returns.
    EXPECT_EQ(bridge().performEdit(3, 1000.0), Steinberg::kResultOk);
    EXPECT_EQ(host->value(4), ConvertFloatToDigiValue(3, 1000.0f));
    // The integer control scale does not hold 1000 Hz exactly: the value comes back one float step
    // higher, 2^-14 above 1000.
    EXPECT_FLOAT_EQ(ConvertDigiToFloatValue(3, host->value(4)), 1000.00006103515625f);

    // A tag past the parameters reaches no control.
    const std::vector<int32_t> before = host->controlValues();
    // Tag 14 would be control 15, one past the last. The next tag is the largest 32-bit value,
    // where adding 1 for the control index wraps to 0. Both edits still answer kResultOk.
    EXPECT_EQ(bridge().performEdit(14, 1.0), Steinberg::kResultOk);
    EXPECT_EQ(bridge().performEdit(0xFFFFFFFFu, 1.0), Steinberg::kResultOk);
    EXPECT_EQ(host->controlValues(), before);
}

TEST_F(EditorHostingWithAutomationTest, AClickGoesToTheHostAndItsEchoComesBackToTheButton)
{
    openWindow();
    // Drops whatever was logged while the window opened, so that the list below holds the click
    // alone.
    host->calls.clear();
    win.click(kProximityX, kProximityY);
    const int32_t on = ConvertFloatToDigiValue(9, 1.0f);
    EXPECT_EQ(host->value(10), on);
    // The touch must come before the request and the release after it, because a host takes the
    // pair as the bounds of one gesture.
    const std::vector<std::string> expected = {"touch 10", "request 10 " + std::to_string(on),
                                               "release 10"};
    EXPECT_EQ(host->calls, expected);
    // The host set the control inside the request; the idle gives that change its chance to reach
    // the view, and the button must still be on afterwards.
    idle();
    EXPECT_EQ(control(kProximity)->getValue(), 1.0f);
}

TEST_F(EditorHostingWithAutomationTest, ARefusedEditIsReportedOncePerControlWhileTheEditorIsOpen)
{
    openWindow();
    // From here on the host answers each request with this error, though the test host still
    // stores the value. The report therefore depends on the status and not on whether the control
    // moved.
    host->requestStatus = -7000;
    const std::string refused4 =
        "Tessavine: the host refused the edit of control 4 (status -7000)\n";
    {
        tessavine::test::StdoutCapture out;
        // A drag: every step refused.
        for (int step = 0; step < 20; ++step) {
            // Forty refused edits on two controls give two lines, in the order in which the
            // controls were first refused: 4, then 3.
            EXPECT_EQ(bridge().performEdit(3, 1000.0 + step), Steinberg::kResultOk);
            EXPECT_EQ(bridge().performEdit(2, 0.5), Steinberg::kResultOk);
        }
        EXPECT_EQ(out.take(),
                  refused4 + "Tessavine: the host refused the edit of control 3 (status -7000)\n");
    }
    // A new opening reports again.
    closeWindow();
    // Reopening must clear the memory of what was reported, or the edit below would print nothing.
    openWindow();
    tessavine::test::StdoutCapture out;
    EXPECT_EQ(bridge().performEdit(3, 1000.0), Steinberg::kResultOk);
    EXPECT_EQ(out.take(), refused4);
}

// Failing each allocation of the bridge's construction in turn: the failure reaches the caller
// with the microphone data reference given back and nothing leaked (the sanitizer build checks
// the view and the level buffer).
TEST(EditorHostingBridge, AFailedAllocationWhileTheBridgeIsMadeLeavesNothingBehind)
{
    MicrophoneBox* box = MicrophoneBox::Instance(); // held, so the bridge loads nothing
    // Counts the reference taken above as well, so a bridge that is alive must show exactly one
    // more.
    const int32_t holders = box->refCount;
    const int64_t failures = tessavine::test::failEachAllocationInTurn(
        [&] {
            // Making and deleting a bridge asks nothing of its process.
            std::unique_ptr<ITemplateCustomUI> bridge(CreateCTemplateCustomUI(nullptr));
            // Reached only when the bridge was made whole, since a failed allocation leaves by an
            // exception. The bridge is deleted at the end of this function, which must bring the
            // count back down.
            EXPECT_EQ(box->refCount, holders + 1);
        },
        [&](int64_t n) { EXPECT_EQ(box->refCount, holders) << "allocation " << n; });
    EXPECT_GE(failures, 3) << "the bridge, its view and the level buffer, at least";
    // Gives back the reference taken at the top of the test.
    box->free();
}

TEST_F(EditorHostingTest, TheHostsOtherWindowCallsChangeNothing)
{
    openWindow();
    const std::vector<int32_t> before = host->controlValues();
    PlugInInstance* instance = host->instance();
    const PlugInRoutineTable& table = host->table();

    // Starts at 99 so that the 0 checked below must have been written by the call.
    int32_t index = 99;
    // The point is the proximity button's centre, yet the answer is 0, which is no control since
    // they count from 1. The mouse call below uses the same point and must not press the button
    // either.
    EXPECT_EQ(table.chooseControl(instance, Point{336, 100}, &index), 0);
    EXPECT_EQ(index, 0);
    EventRecord click;
    click.where = Point{336, 100};
    EXPECT_EQ(table.setCursor(instance, &click), 0);
    EXPECT_EQ(table.setControlHighliteInfo(instance, 3, 1, 2), 0);
    EXPECT_EQ(table.setControlHighliteInfo(instance, 2, 1, 2), 0);
    EXPECT_EQ(table.mouse(instance, &click), 0);
    EXPECT_EQ(host->controlValues(), before);
    EXPECT_EQ(control(kProximity)->getValue(), 0.0f);
}

TEST_F(EditorHostingTest, DrawingPaintsTheFrameAtTheTopAndLeavesTheGraphicsStateAsFound)
{
    openWindow();
    GrafPtr portBefore = nullptr;
    // With no current port, one that the drawing selects and fails to put back would show up
    // below.
    SetPort(nullptr);
    // Both counts are taken before drawing and compared after it, which catches a saved graphics
    // state left unrestored or a drawing context left alive.
    const int32_t depthBefore = carbon::graphicsStateDepth();
    const int32_t contextsBefore = carbon::liveContextCount();

    ASSERT_EQ(draw(Rect{0, 0, 380, 780}), 0);
    EXPECT_TRUE(isColour(win.pixel(400, 10), EditorImages::kBack));
    EXPECT_TRUE(isColour(win.pixel(400, 379 - 30), EditorImages::kBack));
    // The 22 rows below the editor are the window's own.
    EXPECT_TRUE(isColour(win.pixel(400, 390), VSTGUI::CColor(255, 255, 255, 255)));

    GetPort(&portBefore);
    EXPECT_EQ(portBefore, nullptr);
    EXPECT_EQ(carbon::graphicsStateDepth(), depthBefore);
    EXPECT_EQ(carbon::liveContextCount(), contextsBefore);
}

TEST_F(EditorHostingTest, APartialUpdateLandsWhereItBelongs)
{
    openWindow();
    ASSERT_EQ(draw(Rect{0, 0, 100, 780}), 0); // top, left, bottom, right
    EXPECT_TRUE(isColour(win.pixel(400, 10), EditorImages::kBack));
    // The bottom edge of a Rect is exclusive, so row 99 is the last one painted. QuickDraw counts
    // rows from the top and CoreGraphics from the bottom, so a wrong conversion would put the
    // strip elsewhere in this taller window.
    EXPECT_TRUE(isColour(win.pixel(400, 99), EditorImages::kBack));
    EXPECT_TRUE(isColour(win.pixel(400, 150), VSTGUI::CColor(255, 255, 255, 255)));
}

TEST_F(EditorHostingTest, NothingIsDrawnWhileTheWindowIsClosed)
{
    // Drawing with no window open is not an error: the call returns 0 and the window stays white.
    EXPECT_EQ(draw(Rect{0, 0, 380, 780}), 0);
    EXPECT_TRUE(isColour(win.pixel(400, 10), VSTGUI::CColor(255, 255, 255, 255)));
}

TEST_F(EditorHostingTest, IdlesReadThePeaksEvenWhileClosedAndShowThemWhileOpen)
{
    const std::vector<std::vector<float>> loud(EditionHost::kInputs, std::vector<float>(512, 1.0f));
    host->render(loud);
    idle(); // closed: read and reset, not shown
    openWindow();
    idle();
    // The first render peaked at 1.0, but the idle before the opening had already consumed it, so
    // the second idle finds nothing. Without that read, an old peak would flash up as the editor
    // opened.
    EXPECT_EQ(control(kMeterOmniL)->getValue(), 0.0f);

    host->render(loud);
    idle();
    // Full-scale samples at the default 0 dB gain give a peak of exactly full scale.
    EXPECT_FLOAT_EQ(control(kMeterOmniL)->getValue(), 1.0f);
}

TEST_F(EditorHostingTest, TheLevelsAtEachIdleAllocateNothing)
{
    openWindow();
    const std::vector<std::vector<float>> loud(EditionHost::kInputs, std::vector<float>(512, 0.5f));
    host->render(loud);
    tessavine::test::AllocationCounter allocations;
    // Called on the bridge directly, after all the set-up, so that neither the library's own idle
    // work nor the render is counted.
    bridge().Idle();
    EXPECT_EQ(allocations.count(), 0);
    // Shows that the idle did move the meter; otherwise zero allocations could just mean zero
    // work.
    EXPECT_GT(control(kMeterOmniL)->getValue(), 0.0f);
}

TEST_F(EditorHostingTest, DeletingTheInstanceWithTheWindowOpenClosesTheEditor)
{
    openWindow();
    // At least one timer must be running now, or finding none after the deletion would prove
    // nothing.
    ASSERT_GT(carbon::RunLoop::runningTimerCount(), 0);
    // Deletes the instance without a closing setViewPort call, so the teardown itself has to stop
    // the timers and take the editor out of the window.
    host.reset();
    EXPECT_EQ(carbon::RunLoop::runningTimerCount(), 0);
    EXPECT_EQ(win.window().getContent(), nullptr);
    carbon::RunLoop::advance(200); // no timer fires into the deleted editor
}

TEST(EditorHostingTeardown, TheHostViewOutlivingTheProcessForwardsNothing)
{
    ResourceFolder images;
    EditorImages::write(images);
    EditorWindow win(780, 380);
    std::unique_ptr<CPlugInView> hostView;
    auto host = std::make_unique<EditionHost>();
    hostView.reset(host->process().CreateCPlugInView());
    // This host shows no views and the test made the host view itself, so the port goes straight
    // to the process.
    host->process().SetViewPort(win.window().port());
    host.reset(); // the process goes first, then the library deletes the host view
    Rect all{0, 0, 380, 780};
    hostView->Draw(&all);
    // The click lands on the proximity button's spot. Like the draw above, it must stop at the
    // orphaned view, because the process behind it no longer exists.
    EventRecord click;
    click.where = Point{336, 100};
    hostView->DoMouseCommand(&click);
    EXPECT_TRUE(isColour(win.pixel(400, 10), VSTGUI::CColor(255, 255, 255, 255)));
}

} // namespace
