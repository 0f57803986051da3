/*
 * Checks how an editor view and its controller share ownership, in what order attaching and
 * removing run their steps, and how the idle timer and the frame's edits pass through the editor.
 * The controller and editor doubles write to one Log, so the order of events across both objects
 * shows in a single list. Their destructors write to it too, so the Log must be declared first and
 * outlive them. The editor holds a reference to its controller, so tests release the editor and
 * then their own controller reference.
 */
#include <vst3/VSTGUIEditor.h>

#include <vstgui/CFrame.h>

#include <carbon/Timer.h>

#include <EditorWindow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Log = std::vector<std::string>;

namespace {

// Overrides the edit and attach callbacks to log them. The edits return kResultOk, where the base
// class answers kResultFalse.
struct LoggingController : EditController
{
    explicit LoggingController(Log& log) : log(log) {}
    ~LoggingController() override { log.push_back("controller destroyed"); }
    void editorAttached(EditorView*) override { log.push_back("editorAttached"); }
    void editorRemoved(EditorView*) override { log.push_back("editorRemoved"); }
    tresult beginEdit(ParamID tag) override
    {
        log.push_back("beginEdit " + std::to_string(tag));
        return kResultOk;
    }
    tresult endEdit(ParamID tag) override
    {
        log.push_back("endEdit " + std::to_string(tag));
        return kResultOk;
    }
    Log& log;
};

// An editor that builds a 40 x 30 frame with one view, as the plug-in's editor does.
struct TestEditor : VSTGUIEditor
{
    TestEditor(Log& log, void* controller) : VSTGUIEditor(controller), log(log) { setIdleRate(50); }
    ~TestEditor() override { log.push_back("editor destroyed"); }
    bool open(void* parent) override
    {
        // Logged before anything else, so the entry shows whether the caller had already started
        // the timer.
        log.push_back(std::string("open, timer ") + (isIdleTimerRunning() ? "running" : "off"));
        // A second open leaves the existing frame alone and returns false, which tells attached
        // that there is no new size to take over.
        if (frame) {
            return false;
        }
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 40, 30), parent, this);
        // Added to the frame and not cleared by close, so use this pointer only while the frame is
        // open.
        dirtyView = new VSTGUI::CView(VSTGUI::CRect(0, 0, 10, 10));
        frame->addView(dirtyView);
        return true;
    }
    void close() override
    {
        // Shows whether removed still holds the window while the frame closes; it must let go of
        // it only afterwards.
        log.push_back("close, window " + std::string(getSystemWindow() ? "kept" : "none"));
        if (frame) {
            frame->close();
            // Nulled so that a later open builds a new frame instead of returning false.
            frame = nullptr;
        }
    }
    Log& log;
    VSTGUI::CView* dirtyView = nullptr;
};

} // namespace

TEST(FObject, StartsWithOneReferenceAndDiesAtTheLastRelease)
{
    Log log;
    auto* c = new LoggingController(log);
    EXPECT_EQ(c->getRefCount(), 1u);
    EXPECT_EQ(c->addRef(), 2u);
    EXPECT_EQ(c->release(), 1u);
    EXPECT_TRUE(log.empty());
    // The count reaches 0 and the object deletes itself; c must not be used after this, though the
    // log still can be.
    EXPECT_EQ(c->release(), 0u);
    EXPECT_EQ(log, Log{"controller destroyed"});
}

// The bridge's ownership: it is the controller (one reference), makes the view (which takes a
// second), and is deleted outright; its teardown releases the view, whose teardown drops the
// controller's count back to 1 while the controller is still whole.
TEST(FObject, AViewReleasedInsideItsControllersDestructorDoesNotDeleteItAgain)
{
    struct Bridge : LoggingController
    {
        // The base class is constructed before the members, so the controller already has its
        // count of 1 when the editor takes the second reference.
        explicit Bridge(Log& log) : LoggingController(log), view(new TestEditor(log, this)) {}
        ~Bridge() override
        {
            view->release();
            log.push_back("count in teardown " + std::to_string(getRefCount()));
        }
        TestEditor* view;
    };
    Log log;
    auto* bridge = new Bridge(log);
    EXPECT_EQ(bridge->getRefCount(), 2u);
    delete bridge;
    // The editor dies inside the Bridge destructor's body, so its entry comes before the one from
    // the LoggingController base, which is destroyed last.
    EXPECT_EQ(log, (Log{"editor destroyed", "count in teardown 1", "controller destroyed"}));
}

TEST(VSTGUIEditor, AttachedAndRemovedRunTheirStepsInOrder)
{
    Log log;
    tessavine::test::EditorWindow window(40, 30);
    auto* controller = new LoggingController(log);
    auto* editor = new TestEditor(log, controller);
    EXPECT_EQ(editor->getController(), controller);
    // One reference is the test's and one the editor's.
    EXPECT_EQ(controller->getRefCount(), 2u);
    EXPECT_EQ(editor->canResize(), kResultFalse);

    // A platform type other than HIView is refused before any step runs: nothing is opened, no
    // callback is made and no timer starts.
    EXPECT_EQ(editor->attached(window.systemWindow(), "NSView"), kResultFalse);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(editor->isIdleTimerRunning());

    EXPECT_TRUE(editor->open(window.systemWindow())); // the bridge opens first ...
    log.clear();
    EXPECT_EQ(editor->attached(window.systemWindow(), kPlatformTypeHIView), kResultOk);
    // ... so the second open inside attached builds nothing and leaves the rectangle.
    EXPECT_EQ(log, (Log{"open, timer running", "editorAttached"}));
    EXPECT_EQ(editor->getRect().getWidth(), 0);
    EXPECT_EQ(editor->getSystemWindow(), window.systemWindow());

    log.clear();
    EXPECT_EQ(editor->removed(), kResultOk);
    EXPECT_EQ(log, (Log{"close, window kept", "editorRemoved"}));
    EXPECT_FALSE(editor->isIdleTimerRunning());
    EXPECT_EQ(editor->getSystemWindow(), nullptr);
    EXPECT_EQ(editor->getFrame(), nullptr);

    // Attached without an open before: open builds the frame, whose size becomes the rect.
    editor->attached(window.systemWindow(), kPlatformTypeHIView);
    ViewRect r;
    EXPECT_EQ(editor->getSize(&r), kResultOk);
    EXPECT_EQ(r.getWidth(), 40);
    EXPECT_EQ(r.getHeight(), 30);
    editor->removed();
    // Destroys the editor and drops its reference, so the controller's release below is the last
    // one and returns 0.
    editor->release();
    EXPECT_EQ(controller->release(), 0u);
}

TEST(VSTGUIEditor, TheIdleTimerLetsTheFrameIdleFromAttachedToRemoved)
{
    Log log;
    tessavine::test::EditorWindow window(40, 30);
    auto* controller = new LoggingController(log);
    auto* editor = new TestEditor(log, controller);
    EXPECT_EQ(editor->getIdleRate(), 50);
    // Taken as a baseline, so timers already running elsewhere in the process do not upset the
    // counts.
    const int32_t running = carbon::RunLoop::runningTimerCount();
    editor->attached(window.systemWindow(), kPlatformTypeHIView);
    editor->attached(window.systemWindow(), kPlatformTypeHIView); // again: started over
    EXPECT_EQ(carbon::RunLoop::runningTimerCount(), running + 1);
    // Clears the paint that opening asked for; otherwise needsPaint would already be true before
    // the timer fires.
    window.paint();

    editor->dirtyView->setDirty(true);
    // One short of the idle rate of 50 set in TestEditor's constructor, so the timer must not have
    // fired yet; the next step of 1 completes it.
    carbon::RunLoop::advance(49);
    EXPECT_FALSE(window.window().needsPaint());
    carbon::RunLoop::advance(1); // the frame idles: the dirty view becomes invalid
    EXPECT_TRUE(window.window().needsPaint());
    window.paint();
    // Painting also clears the view's dirty flag, so the next idle has nothing left to invalidate.
    EXPECT_FALSE(editor->dirtyView->isDirty());

    editor->removed();
    EXPECT_EQ(carbon::RunLoop::runningTimerCount(), running);
    carbon::RunLoop::advance(500); // no frame, no timer: nothing happens
    editor->release();
    controller->release();
}

TEST(VSTGUIEditor, TheFramesEditsAndKnobModeGoThroughTheEditor)
{
    Log log;
    tessavine::test::EditorWindow window(40, 30);
    auto* controller = new LoggingController(log);
    auto* editor = new TestEditor(log, controller);
    // Opened directly, without attached, so editorAttached is not called.
    editor->open(window.systemWindow());
    log.clear();
    VSTGUI::CFrame* frame = editor->getFrame();
    frame->beginEdit(9);
    frame->endEdit(9);
    frame->endEdit(3); // unbalanced: still passed on
    EXPECT_EQ(log, (Log{"beginEdit 9", "endEdit 9", "endEdit 3"}));

    // hostKnobMode is shared by all controllers, so it is put back at the end. Changing it between
    // two reads shows that the frame asks for the mode anew and does not keep the first answer.
    const int32 saved = EditController::hostKnobMode;
    EditController::hostKnobMode = VSTGUI::kLinearMode;
    EXPECT_EQ(frame->getKnobMode(), VSTGUI::kLinearMode);
    EditController::hostKnobMode = VSTGUI::kCircularMode;
    EXPECT_EQ(frame->getKnobMode(), VSTGUI::kCircularMode);
    EditController::hostKnobMode = saved;

    // removed is not called in this test, so the frame has to be closed by hand before the editor
    // goes.
    editor->close();
    editor->release();
    controller->release();
}

TEST(EditController, TheBaseHasNoEffectAndNoViews)
{
    // Lives on the stack, so nothing may release its last reference.
    EditController base;
    EXPECT_EQ(base.performEdit(9, 1.0), kResultFalse);
    EXPECT_EQ(base.beginEdit(30), kResultFalse);
    EXPECT_EQ(base.endEdit(30), kResultFalse);
    EXPECT_EQ(base.createView("editor"), nullptr);
    EXPECT_STREQ(kPlatformTypeHIView, "HIView");
    static_assert(sizeof(ParamID) == 4, "parameter ids are 32 bits, as on the original target");
    static_assert(sizeof(ViewRect) == 16, "four signed 32-bit edges");
}
