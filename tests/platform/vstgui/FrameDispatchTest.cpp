/*
 * Tests how a frame routes presses, moves, releases, wheel turns and keys through a tree of views.
 * Probe views write what they receive to one log, and the tests compare whole logs, so a missing,
 * extra or misplaced event fails. Views added later lie on top. Points are logged in the
 * coordinates of the view's parent, and entered and exited entries record which views the pointer
 * is in. Most tests first place the pointer, which settles those entries and clears the log before
 * the events under test.
 */
#include "Probes.h"

#include <EditorWindow.h>

#include <gtest/gtest.h>

using namespace VSTGUI;
using probes::Log;

namespace {

struct Dispatch : ::testing::Test
{
    Log log; // first: the views still write to it while the window closes their frame
    tessavine::test::EditorWindow window{200, 100};
    CFrame* frame = window.makeFrame(CRect(0, 0, 200, 100));

    // Moves the pointer to p with no log of it.
    void place(double x, double y)
    {
        window.move(x, y);
        log.clear();
    }
};

} // namespace

// Bottom to top: low (answers 1), panel with a knob (answers 1), top (answers 2).
TEST_F(Dispatch, PressFallsThroughOnNotHandledAndKeepsTheViewThatAnsweredHandled)
{
    frame->addView(probes::view(log, "low", CRect(0, 0, 50, 50)));
    auto* panel = probes::container(log, "panel", CRect(5, 5, 65, 65));
    panel->addView(probes::view(log, "knob", CRect(5, 5, 15, 15)));
    frame->addView(panel);
    frame->addView(probes::view(log, "top", CRect(0, 0, 50, 50), kMouseEventNotHandled));

    place(2, 2);
    // The point 2,2 misses the panel, which starts at 5,5, so after top declines the press goes
    // straight to low. The view that took it then gets the moves and the release wherever the
    // pointer is.
    EXPECT_EQ(window.press(2, 2, 0x12), kMouseEventHandled);
    window.move(150, 90, 0x12); // far outside low: still low's
    window.release(150, 90, 0x12);
    EXPECT_EQ(log, (Log{"top down 2,2 0x12", "low down 2,2 0x12", "low moved 150,90 0x12",
                        "low up 150,90 0x12", "top exited 150,90 0x10" /* checked at release */}));

    place(12, 12);
    // The panel starts at 5,5, so 12,12 in the frame becomes 7,7 for the knob. At the release, x
    // 60 is past top's right edge at 50 but inside the panel, which ends at 65: top is left and
    // the panel entered.
    EXPECT_EQ(window.press(12, 12), kMouseEventHandled);
    window.move(60, 12, 0x02);
    window.release(60, 12);
    EXPECT_EQ(log, (Log{"top down 12,12 0x2", "panel down 12,12 0x2", "knob down 7,7 0x2",
                        "panel moved 60,12 0x2", "knob moved 55,7 0x2", "panel up 60,12 0x2",
                        "knob up 55,7 0x2", "top exited 60,12 0", "panel entered 60,12 0"}));
}

TEST_F(Dispatch, AnswerThreeKeepsNothingAndLaterMovesAreHoverMoves)
{
    frame->addView(probes::view(log, "reset", CRect(0, 0, 50, 50),
                                kMouseDownEventHandledButDontNeedMovedOrUpEvents));
    place(10, 10);
    EXPECT_EQ(window.press(10, 10, kLButton | kAlt), 3);
    // With no view kept, this is a plain hover move and the button bit is removed: 0x52 goes in
    // and 0x50 is logged.
    window.move(11, 10, kLButton | kAlt | kShift);
    // The view asked for no release, so it gets none and the frame reports the event as not
    // handled.
    EXPECT_EQ(window.release(11, 10, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(log, (Log{"reset down 10,10 0x42", "reset moved 11,10 0x50"}));
}

// A panel that passes the press to its button and then answers 2, as the solo panel does:
// its record of the button stays behind, and must not catch later moves.
TEST_F(Dispatch, HoverGoesToTheDeepestViewAndNeverThroughAStaleRecord)
{
    struct Swallowing : probes::Container
    {
        using probes::Container::Container;
        CMouseEventResult onMouseDown(CPoint& where, const CButtonState& b) override
        {
            // The result is dropped on purpose: the base class has already recorded the button as
            // the pressed view, while the caller is told that nothing was handled.
            probes::Container::onMouseDown(where, b);
            return kMouseEventNotHandled;
        }
    };
    auto* panel = new Swallowing(log, "panel", CRect(0, 0, 100, 50));
    panel->passDown = true;
    auto* button = probes::view(log, "button", CRect(0, 0, 40, 20));
    panel->addView(button);
    auto* other = probes::view(log, "other", CRect(50, 0, 90, 20));
    panel->addView(other);
    frame->addView(panel);

    place(10, 10);
    EXPECT_EQ(window.press(10, 10), kMouseEventNotHandled);
    // Confirms that the record really is left over, as the rest of the test depends on it.
    EXPECT_EQ(panel->getMouseDownView(), button);
    window.release(10, 10);
    log.clear();
    // At x 60 the pointer is over other, which spans 50 to 90. Following the leftover record would
    // send the move to the button instead.
    window.move(60, 10, kLButton | kShift);
    EXPECT_EQ(log, (Log{"button exited 60,10 0x10", "other entered 60,10 0x10",
                        "other moved 60,10 0x10"}));
}

TEST_F(Dispatch, EntriesOutermostFirstExitsDeepestFirstAndObserversHearEveryView)
{
    probes::Observer observer(log);
    frame->registerMouseObserver(&observer);
    // A second registration of the same observer is ignored; otherwise each entry and exit would
    // be reported twice.
    frame->registerMouseObserver(&observer);
    EXPECT_EQ(frame->getNbMouseObservers(), 1);
    auto* panel = probes::container(log, "panel", CRect(10, 10, 70, 34));
    panel->addView(probes::view(log, "knob", CRect(0, 0, 24, 24)));
    frame->addView(panel);

    place(5, 5);
    window.move(15, 15, kShift);
    // In the panel this is 40,10, past the knob's 24 columns. The panel is now the deepest view
    // and receives the move itself.
    window.move(50, 20); // still in the panel: only the knob is left
    window.move(20, 20);
    window.move(100, 50);
    EXPECT_EQ(log, (Log{"panel entered 15,15 0x10", "obs entered panel", "knob entered 5,5 0x10",
                        "obs entered knob", "knob moved 5,5 0x10", "knob exited 40,10 0",
                        "obs exited knob", "panel moved 50,20 0", "knob entered 10,10 0",
                        "obs entered knob", "knob moved 10,10 0", "knob exited 90,40 0",
                        "obs exited knob", "panel exited 100,50 0", "obs exited panel"}));

    window.move(20, 20);
    log.clear();
    // Leaving the window brings no new position, so the exits carry the last known one, 20,20,
    // which is 10,10 inside the panel.
    window.leave();
    EXPECT_EQ(log, (Log{"knob exited 10,10 0", "obs exited knob", "panel exited 20,20 0",
                        "obs exited panel"}));
    frame->unregisterMouseObserver(&observer);
    // Removing an observer that is no longer registered must do nothing.
    frame->unregisterMouseObserver(&observer);
    EXPECT_EQ(frame->getNbMouseObservers(), 0);
}

TEST_F(Dispatch, NoEnteringOrLeavingWhileAPressIsKeptAndTheChainIsCheckedAtTheRelease)
{
    probes::Observer observer(log);
    frame->registerMouseObserver(&observer);
    auto* panel = probes::container(log, "panel", CRect(10, 10, 70, 34));
    panel->addView(probes::view(log, "knob", CRect(0, 0, 24, 24)));
    frame->addView(panel);
    frame->addView(probes::view(log, "elsewhere", CRect(100, 0, 200, 100)));

    place(15, 15);
    window.press(15, 15);
    window.move(150, 50, kLButton);
    // Outside the panel altogether, yet the knob still receives the move, with negative
    // coordinates.
    window.move(5, 5, kLButton);
    window.move(150, 50, kLButton);
    // The pointer crossed elsewhere twice during the drag without entering it. Here the old chain
    // is compared with what lies under the pointer: knob and panel are left, deepest first, and
    // then elsewhere is entered.
    window.release(150, 50);
    EXPECT_EQ(log, (Log{"panel down 15,15 0x2", "knob down 5,5 0x2", "panel moved 150,50 0x2",
                        "knob moved 140,40 0x2", "panel moved 5,5 0x2", "knob moved -5,-5 0x2",
                        "panel moved 150,50 0x2", "knob moved 140,40 0x2", "panel up 150,50 0x2",
                        "knob up 140,40 0x2", "knob exited 140,40 0", "obs exited knob",
                        "panel exited 150,50 0", "obs exited panel", "elsewhere entered 150,50 0",
                        "obs entered elsewhere"}));
    // The observer is a local and ends before the fixture closes the frame, so the frame must let
    // go of it here.
    frame->unregisterMouseObserver(&observer);
}

TEST_F(Dispatch, HiddenAndMouseDisabledViewsTakeNothing)
{
    auto* hidden = probes::view(log, "hidden", CRect(0, 0, 50, 50));
    hidden->setVisible(false);
    auto* disabled = probes::view(log, "disabled", CRect(0, 0, 50, 50));
    disabled->setMouseEnabled(false);
    // Added first, so it lies beneath the other two and hears an event only if both are passed
    // over.
    frame->addView(probes::view(log, "base", CRect(0, 0, 50, 50), kMouseEventNotHandled));
    frame->addView(hidden);
    frame->addView(disabled);
    place(60, 60);
    window.move(10, 10);
    window.press(10, 10);
    EXPECT_TRUE(window.wheel(10, 10, 1.0f));
    EXPECT_EQ(log, (Log{"base entered 10,10 0", "base moved 10,10 0", "base down 10,10 0x2",
                        "base wheel 10,10 0"}));
}

TEST_F(Dispatch, APressFocusesTheDeepestViewThatWantsItAndKeysGoOnlyThere)
{
    auto* panel = probes::container(log, "panel", CRect(0, 0, 100, 50));
    panel->setWantsFocus(true);
    auto* knob = probes::view(log, "knob", CRect(0, 0, 20, 20));
    knob->setWantsFocus(true);
    auto* plain = probes::view(log, "plain", CRect(30, 0, 50, 20));
    panel->addView(knob);
    panel->addView(plain);
    frame->addView(panel);

    EXPECT_EQ(window.key(VKEY_UP), -1); // no focus yet
    // Both the knob and the panel want the focus here; the deeper one wins.
    window.click(5, 5);
    EXPECT_EQ(frame->getFocusView(), knob);
    // The plain view under the pointer does not want the focus, so it goes to the container around
    // it.
    window.click(35, 5);
    EXPECT_EQ(frame->getFocusView(), panel);
    window.click(5, 5);
    log.clear();
    EXPECT_EQ(window.key(VKEY_UP), 1);
    EXPECT_EQ(log, (Log{"knob key 12"}));
    window.click(150, 80); // nothing there: the focus goes
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_EQ(window.key(VKEY_UP), -1);
}

TEST_F(Dispatch, TheWheelGoesDownThroughContainersTopFirst)
{
    auto* lower = probes::view(log, "lower", CRect(0, 0, 100, 100));
    auto* panel = probes::container(log, "panel", CRect(10, 10, 60, 60));
    panel->addView(probes::view(log, "knob", CRect(0, 0, 20, 20)));
    frame->addView(lower);
    frame->addView(panel);
    // The knob accepts this turn, so lower, which also lies under the pointer, is not asked. The
    // first two log entries belong to this call and the other three to the next, where the search
    // goes on to lower.
    EXPECT_TRUE(window.wheel(15, 15, 1.0f));
    EXPECT_FALSE(window.wheel(15, 15, -1.0f)); // every view declines
    EXPECT_EQ(log, (Log{"panel wheel 15,15 0", "knob wheel 5,5 0", "panel wheel 15,15 0",
                        "knob wheel 5,5 0", "lower wheel 15,15 0"}));
}
