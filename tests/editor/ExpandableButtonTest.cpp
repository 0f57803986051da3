/*
 * Drives a drop-down selector through presses, moves and releases, and checks its state, its
 * listener calls and its painted pixels. A press on the closed strip opens the list, moves set the
 * hover row, and the release closes the list and may select an entry. Rows are counted from the
 * list top in steps of one strip image, with row 0 lying over the strip and entry n in row n + 1.
 * Painting happens in the idle pass, so pixel checks come after one.
 */
#include "editor/ExpandableButton.h"
#include "EditRecorders.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSTGUI;
using tessavine::test::RecordingListener;

namespace {

const CColor kRed(255, 0, 0, 255);
const CColor kGreen(0, 255, 0, 255);
const CColor kWhite(255, 255, 255, 255);

// A selector with h = 20, list top 5, strip top 2 and two entries, at x 10 to 50 and top 0
// in a black frame: list row 0 spans y 5 to 25, entry 0 y 25 to 45, entry 1 y 45 to 65.
class SelectorTest : public ::testing::Test
{
protected:
    SelectorTest() : window(120, 120)
    {
        // Two sub-images of 40 by 20 are stacked, so one entry is 20 high. Both files must be
        // written before the bitmaps below load them.
        resources.writeStrip("strip.png", 40, 20, {kRed, kGreen});
        resources.writePng("list.png", 40, 100, [](int, int) { return kWhite; });
        frame = window.makeFrame(CRect(0, 0, 120, 120));
        auto* strip = new CBitmap(CResourceDescription("strip.png"));
        list = new CBitmap(CResourceDescription("list.png"));
        selector = new ExpandableButton(CRect(10, 0, 50, 100), &listener, 6, 2, strip, list, 5, 2);
        // The selector holds its own references, so the fixture gives up the ones from new. The
        // list pointer stays usable only as long as the selector lives.
        strip->forget();
        list->forget();
        frame->addView(selector);
        window.idle();
    }

    // Reads one channel, which is enough on a white list under a neutral grey shade. Coordinates
    // are cut to whole pixels.
    int grey(double x, double y) { return window.pixel(int(x), int(y)).green; }

    tessavine::test::ResourceFolder resources;
    tessavine::test::EditorWindow window;
    CFrame* frame = nullptr;
    CBitmap* list = nullptr;
    ExpandableButton* selector = nullptr;
    RecordingListener listener;
};

TEST_F(SelectorTest, OnlyALeftPressOnTheStripOpensTheList)
{
    struct Case
    {
        const char* name;
        double y;
        int32 buttons;
        int32 result;
    };
    // The press area is measured from the control's top, not from the strip's offset of 2: y 20
    // opens the list and 21 does not, although the strip is painted down to y 22.
    const Case cases[] = {
        {"last pixel of the strip", 20, kLButton, kMouseEventHandled},
        {"below the strip", 21, kLButton, kMouseEventNotHandled},
        {"right button", 5, kRButton, kMouseEventNotHandled},
        {"left button with Shift", 5, kLButton | kShift, kMouseEventHandled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window.press(30, c.y, c.buttons), c.result);
        window.idle();
        const bool open = c.result == kMouseEventHandled;
        EXPECT_EQ(selector->isExpanded(), open);
        // At y 80 the closed control paints nothing, so the black frame shows; the open list is
        // white there.
        EXPECT_EQ(window.pixel(30, 80).red, open ? 255 : 0); // the list over the whole control
        // Let go outside the control, so the list closes without selecting and the listener stays
        // silent.
        window.release(100, 110, c.buttons);
        window.idle();
        EXPECT_FALSE(selector->isExpanded());
        EXPECT_EQ(window.pixel(30, 80).red, 0);
    }
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(SelectorTest, TheReleaseSelectsTheEntryRowUnderThePointer)
{
    struct Case
    {
        double x, y;
        int entry; // -1: no selection
    };
    // The row is (y - 5) / 20 rounded down: y 44.9 gives row 1, entry 0, and y 45 gives row 2,
    // entry 1. In x both edges, 10 and 50, count as inside.
    const Case cases[] = {
        {30, 24, -1},  {30, 25, 0},   {30, 44.9, 0}, {30, 45, 1}, {30, 64.9, 1}, {30, 65, -1},
        {30, 200, -1}, {30, -10, -1}, {9.9, 30, -1}, {10, 30, 0}, {50, 50, 1},   {50.1, 50, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("release at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        listener.calls.clear();
        ASSERT_EQ(window.press(30, 10), kMouseEventHandled);
        EXPECT_EQ(window.release(c.x, c.y), kMouseEventHandled);
        EXPECT_FALSE(selector->isExpanded());
        if (c.entry < 0) {
            EXPECT_TRUE(listener.calls.empty());
        } else {
            // The full sequence is expected even when the chosen entry is already the current one,
            // as in the second and third cases.
            const std::vector<std::string> expected = {
                "begin", "change " + std::to_string(float(c.entry)), "end"};
            EXPECT_EQ(listener.calls, expected);
            EXPECT_EQ(selector->getValue(), c.entry);
        }
    }
}

TEST_F(SelectorTest, TheRowUnderThePointerIsShadedWhileOpen)
{
    window.press(30, 10);
    window.move(30, 30, kLButton);
    window.idle();
    // White list shaded with (50, 50, 50, 40): about 223, over y 25 to 45 and the whole width.
    EXPECT_NEAR(grey(30, 25), 223, 2);
    EXPECT_NEAR(grey(10, 44), 223, 2);
    EXPECT_NEAR(grey(49, 35), 223, 2);
    EXPECT_EQ(grey(30, 24), 255);
    EXPECT_EQ(grey(30, 45), 255);

    window.move(30, 10, kLButton); // row 0, over the strip: nothing shaded
    window.idle();
    EXPECT_EQ(selector->getHoverRow(), 0);
    EXPECT_EQ(grey(30, 35), 255);
    EXPECT_EQ(grey(30, 15), 255);

    window.move(50, 50, kLButton); // the right edge still counts as inside
    EXPECT_EQ(selector->getHoverRow(), 2);
    window.move(50.5, 50, kLButton);
    // -1 stands for no row; here x has passed the right edge at 50.
    EXPECT_EQ(selector->getHoverRow(), -1);
    window.move(9, 50, kLButton);
    EXPECT_EQ(selector->getHoverRow(), -1);
    window.idle();
    EXPECT_EQ(grey(30, 50), 255);
    window.release(200, 50);
}

TEST_F(SelectorTest, TheStripShowsTheSelectedEntryBelowTheTop)
{
    EXPECT_EQ(window.pixel(30, 2).red, 255); // entry 0, red, from y 2 to 22
    EXPECT_EQ(window.pixel(30, 21).red, 255);
    EXPECT_EQ(window.pixel(30, 22).red, 0);
    EXPECT_EQ(window.pixel(30, 1).red, 0);

    window.press(30, 10);
    // y 50 is in row 2, so this selects entry 1, the green sub-image.
    window.release(30, 50);
    window.idle();
    EXPECT_EQ(window.pixel(30, 2).green, 255);
    EXPECT_EQ(window.pixel(30, 2).red, 0);

    selector->setValue(0);
    window.idle();
    EXPECT_EQ(window.pixel(30, 12).red, 255);
    selector->setValue(5); // held within the control's range: entry 1
    EXPECT_EQ(selector->getValue(), 1);
}

TEST_F(SelectorTest, MoreEntriesKeepTheRowHeight)
{
    selector->setNumSubPixmaps(3);
    // The height stays as it was at construction; dividing the 40 pixel strip by three entries
    // would move every row.
    EXPECT_EQ(selector->getHeightOfOneImage(), 20);
    window.press(30, 10);
    // (84.9 - 5) / 20 rounds down to row 3, entry 2. At y 85 row 4 begins, past the last entry.
    window.release(30, 84.9);
    EXPECT_EQ(selector->getValue(), 2); // past the range: written, not clamped
    listener.calls.clear();
    window.press(30, 10);
    window.release(30, 85);
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(SelectorTest, CopiesHoldTheListImageAndFitToOneStrip)
{
    EXPECT_EQ(list->getNbReference(), 1);
    // The copy is not added to a frame, so the test owns it and must forget it.
    auto* copy = static_cast<ExpandableButton*>(selector->newCopy());
    EXPECT_EQ(list->getNbReference(), 2);
    EXPECT_TRUE(copy->isTypeOf("ExpandableButton"));
    EXPECT_TRUE(copy->isTypeOf("CControl"));
    EXPECT_FALSE(copy->isTypeOf("CPeakLED"));
    EXPECT_EQ(copy->getHeightOfOneImage(), 20);
    EXPECT_EQ(copy->getNumSubPixmaps(), 2);
    EXPECT_EQ(copy->getTag(), 6);

    ASSERT_TRUE(copy->sizeToFit());
    EXPECT_EQ(copy->getViewSize(), CRect(10, 0, 50, 20));
    // The mouse area has to shrink along with the view, or clicks below the strip would still
    // reach the control.
    EXPECT_EQ(copy->getMouseableArea(), CRect(10, 0, 50, 20));
    copy->forget();
    EXPECT_EQ(list->getNbReference(), 1);
}

TEST(ExpandableButton, AStripImageThatDidNotLoadGivesNoRow)
{
    tessavine::test::ResourceFolder resources;
    auto* strip = new CBitmap(CResourceDescription("missing.png"));
    RecordingListener listener;
    ExpandableButton selector(CRect(0, 0, 40, 100), &listener, 7, 2, strip, nullptr, 5, 2);
    strip->forget();
    EXPECT_EQ(selector.getHeightOfOneImage(), 0);

    // The distances from the list top are 0, 25 and -35. Divided by a row height of zero they
    // would give no usable row, so each sign is tried.
    for (double y : {5.0, 30.0, -30.0}) {
        CPoint where(20, y);
        selector.onMouseMoved(where, kLButton);
        EXPECT_EQ(selector.getHoverRow(), -1) << "y " << y;
        selector.onMouseUp(where, kLButton);
    }
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
