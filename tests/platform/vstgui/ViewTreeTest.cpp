/*
 * Checks who owns whom in the view tree and what the frame remembers about its views. Probe views
 * log their destruction and their events, so lifetimes are read from the order of log lines and
 * from reference counts. The tests build a tree, take part of it away by removing a view, closing
 * the frame or losing the window, and then check that nothing still points at what is gone.
 */
#include "Probes.h"

#include <vstgui/CBitmap.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

using namespace VSTGUI;
using probes::Log;

TEST(ViewTree, AddViewAdoptsViewsWhileBitmapsAreHeldByTheirUsers)
{
    tessavine::test::ResourceFolder resources;
    resources.writePng("b.png", 2, 2, [](int, int) { return kBlackCColor; });
    Log log;
    auto* bitmap = new CBitmap(CResourceDescription("b.png"));
    {
        auto* container = new CViewContainer(CRect(0, 0, 10, 10));
        auto* a = probes::view(log, "a", CRect(0, 0, 5, 5));
        a->setBackground(bitmap);
        auto* b = probes::view(log, "b", CRect(0, 0, 5, 5));
        b->setBackground(bitmap);
        // One reference for the test and one for each view using it.
        EXPECT_EQ(bitmap->getNbReference(), 3);
        container->addView(a);
        container->addView(b);
        EXPECT_EQ(a->getNbReference(), 1);   // adopted, not remembered
        EXPECT_FALSE(container->addView(a)); // already in a container
        EXPECT_EQ(container->getView(0), a);
        EXPECT_EQ(container->getView(1), b);
        EXPECT_EQ(container->getView(2), nullptr);

        // False keeps the reference alive and hands it to the caller, so the forget below is what
        // destroys b, ahead of a.
        EXPECT_TRUE(container->removeView(b, false)); // handed back, still alive
        EXPECT_EQ(b->getParentView(), nullptr);
        b->forget();
        container->forget();
    }
    EXPECT_EQ(log, (Log{"b destroyed", "a destroyed"}));
    // Both views gave back their references when they were destroyed: 3 down to 1.
    EXPECT_EQ(bitmap->getNbReference(), 1);
    bitmap->forget();
}

TEST(ViewTree, TheFrameIsFoundThroughTheParentsAtCallTime)
{
    Log log;
    tessavine::test::EditorWindow window(100, 100);
    auto* panel = probes::container(log, "panel", CRect(20, 30, 60, 60));
    auto* knob = probes::view(log, "knob", CRect(5, 5, 10, 10));
    // Joined before there is a frame, so the knob can reach one only by way of its parents later.
    panel->addView(knob);
    EXPECT_EQ(knob->getFrame(), nullptr);
    knob->invalid(); // in no frame: nothing to do
    CFrame* frame = window.makeFrame(CRect(0, 0, 100, 100));
    window.paint();
    frame->addView(panel);
    // Clears the request made by adding the panel, so the bounds read below come from the knob
    // alone.
    window.paint();
    EXPECT_EQ(knob->getFrame(), frame);
    EXPECT_EQ(knob->parentToFrame(CPoint(5, 5)), CPoint(25, 35));
    knob->invalid();
    double l, t, r, b;
    ASSERT_TRUE(window.window().getInvalidBounds(l, t, r, b));
    // The knob's 5..10 shifted by the panel's corner at 20,30.
    EXPECT_EQ(CRect(l, t, r, b), CRect(25, 35, 30, 40));
}

// Panels that unregister from the frame in their destructors, as the gain panels do.
TEST(ViewTree, CloseDestroysTheChildrenWhileTheFrameIsWholeAndReportsNothing)
{
    // Both bases have a member called log, so uses of it must name the base.
    struct Registered : probes::Container, probes::Observer
    {
        Registered(Log& log, const char* name, const CRect& r, CFrame* frame)
            : probes::Container(log, name, r), probes::Observer(log), frame(frame)
        {
            frame->registerMouseObserver(this);
        }
        ~Registered() override
        {
            // Counted before unregistering, so the first panel sees 2 and the second 1. This body
            // runs ahead of the probe's own destructor, hence "unregisters" before "destroyed".
            probes::Container::log.push_back(probes::Container::name + " unregisters with " +
                                             std::to_string(frame->getNbMouseObservers()));
            frame->unregisterMouseObserver(this);
        }
        // Used in the destructor, so the frame must still be working while its children go.
        CFrame* frame;
    };
    Log log;
    tessavine::test::EditorWindow window(100, 100);
    CFrame* frame = window.makeFrame(CRect(0, 0, 100, 100));
    auto* one = new Registered(log, "one", CRect(0, 0, 50, 50), frame);
    one->addView(probes::view(log, "knob", CRect(0, 0, 10, 10)));
    frame->addView(one);
    frame->addView(new Registered(log, "two", CRect(50, 0, 100, 50), frame));
    window.move(5, 5);
    window.press(5, 5); // kept by the knob, focus and chain set
    // From here only the closing is logged; an exit or release sent to a dying view would show up
    // as an extra line.
    log.clear();
    window.closeFrame();
    // A panel's own teardown runs first, its container's release of the knob after it.
    EXPECT_EQ(log, (Log{"one unregisters with 2", "one destroyed", "knob destroyed",
                        "two unregisters with 1", "two destroyed"}));
    EXPECT_EQ(window.window().getContent(), nullptr);
    EXPECT_EQ(window.press(5, 5), kMouseEventNotHandled);
}

TEST(ViewTree, RemovingAViewDropsEveryReferenceTheFrameHadToIt)
{
    Log log;
    tessavine::test::EditorWindow window(100, 100);
    CFrame* frame = window.makeFrame(CRect(0, 0, 100, 100));
    auto* panel = probes::container(log, "panel", CRect(0, 0, 50, 50));
    auto* knob = probes::view(log, "knob", CRect(0, 0, 10, 10));
    // Lets the press below give the knob the focus, one of the four references under test.
    knob->setWantsFocus(true);
    panel->addView(knob);
    frame->addView(panel);
    window.move(5, 5);
    window.press(5, 5);
    frame->setModalView(knob);
    // The panel is removed, not the knob, so the frame has to drop what it holds on views deeper
    // down as well.
    frame->removeView(panel);
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(frame->getModalView(), nullptr);
    EXPECT_TRUE(frame->getMouseOverChain().empty());
    EXPECT_EQ(frame->getMouseDownView(), nullptr);
    log.clear();
    // A drag and a release where the knob was: a kept mouse-down view would still receive them.
    window.move(6, 6, kLButton);
    window.release(6, 6);
    EXPECT_TRUE(log.empty());
}

TEST(ViewTree, AFrameOutlivingItsWindowNoLongerUsesIt)
{
    CFrame* frame = nullptr;
    {
        // The inner scope ends the window first. The frame is made directly, not by makeFrame, and
        // the test closes it itself.
        tessavine::test::EditorWindow window(20, 20);
        frame = new CFrame(CRect(0, 0, 20, 20), window.systemWindow(), nullptr);
    }
    frame->addView(new CView(CRect(0, 0, 5, 5))); // asks its (gone) window for a repaint
    frame->invalid();
    frame->close();
}
