/*
 * Drives the knob through its mouse, wheel and key handlers and checks the value, the events its
 * listener receives and the pixels it draws. A drag runs press, moves, release, and the listener
 * sees it as begin, changes, end. Most tests call the handlers directly through KnobRig; one sends
 * its input through the window to cover focus and mouse capture. Change events depend on the value
 * last drawn, so many tests first mark the knob as drawn with setDirty(false). Angles are in
 * degrees from the right, growing clockwise because y points down.
 */
#include "editor/CustomKnob.h"
#include "KnobProbes.h"

#include <vstgui/vstgui.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace VSTGUI;
using tessavine::test::EditorWindow;
using tessavine::test::KnobModeEditor;
using tessavine::test::ListenerLog;

namespace {

// A knob in a frame of its own (the frame answers the knob mode), driven through its
// handlers in the frame's coordinates.
struct KnobRig
{
    // Without an editor the drags are linear; the circular test passes an editor that answers with
    // the other mode.
    explicit KnobRig(VSTGUIEditorInterface* editor = nullptr, CRect rect = CRect(0, 0, 24, 24),
                     int32 style = 0)
    {
        CFrame* frame = window.makeFrame(CRect(0, 0, 120, 120), editor);
        knob = new CustomKnob(rect, &log, 3, nullptr, nullptr, CPoint(0, 0), style);
        // The frame owns the knob from here on, so the rig must not forget it.
        frame->addView(knob);
    }
    // These bypass the window's hit test, so the point may lie outside the knob.
    CMouseEventResult press(CPoint p, int32 buttons) { return knob->onMouseDown(p, buttons); }
    CMouseEventResult move(CPoint p, int32 buttons) { return knob->onMouseMoved(p, buttons); }
    CMouseEventResult release(CPoint p, int32 buttons) { return knob->onMouseUp(p, buttons); }

    EditorWindow window{120, 120};
    ListenerLog log;
    CustomKnob* knob;
};

// Offsets are measured from the press, not from the previous step, and a negative dy is upwards.
struct DragStep
{
    double dx; // from the press point
    double dy;
    int32 buttons;
    float expected; // the knob's value after the move
};

struct DragCase
{
    const char* name;
    float start;
    // Used for the press and again for the release; the moves carry their own buttons.
    int32 pressButtons;
    std::vector<DragStep> steps;
};

// Outside the default 24 x 24 knob, which works because a linear drag looks only at the travel
// from here.
const CPoint kPress(50, 50);

} // namespace

TEST(CustomKnob, LinearDragFollowsTravelWithSpeedChangesAndClamping)
{
    // Travel is dx - dy, worth 1/200 per pixel unless a modifier changes it: (20, 40) is -20
    // pixels, so 0.5 becomes 0.4. With Control, the 99 pixels after the first event add 99 / 2000
    // = 0.0495 to 0.255. In the clamping case the travel goes on counting past the end, so at 150
    // pixels the value is 150 / 200 = 0.75 at once.
    const DragCase cases[] = {
        {"100 pixels up: half the range", 0.25f, kLButton, {{0, -100, kLButton, 0.75f}}},
        {"right and down cancel", 0.25f, kLButton, {{40, 40, kLButton, 0.25f}}},
        {"right raises, down lowers",
         0.5f,
         kLButton,
         {{20, 0, kLButton, 0.6f}, {20, 40, kLButton, 0.4f}}},
        {"right button alone drags", 0.25f, kRButton, {{0, -100, kRButton, 0.75f}}},
        {"Control from the press: first event at 1/200, then 1/2000",
         0.25f,
         kLButton | kControl,
         {{0, -1, kLButton | kControl, 0.255f},
          {0, -100, kLButton | kControl, 0.3045f},
          // Control let go: the next two increments still count at 1/2000.
          {0, -110, kLButton, 0.3095f},
          {0, -120, kLButton, 0.3145f},
          {0, -130, kLButton, 0.3645f}}},
        {"Shift at the press: first move at 1/300, later at 1/200",
         0.25f,
         kLButton | kShift,
         {{0, -30, kLButton | kShift, 0.35f}, {0, -50, kLButton | kShift, 0.45f}}},
        {"clamped at the top; the base stays",
         0.0f,
         kLButton,
         {{0, -300, kLButton, 1.0f}, {0, -250, kLButton, 1.0f}, {0, -150, kLButton, 0.75f}}},
        {"clamped at the bottom", 0.5f, kLButton, {{0, 200, kLButton, 0.0f}}},
        {"middle button moves nothing", 0.25f, kMButton, {{0, -100, kMButton, 0.25f}}},
        {"both buttons move nothing",
         0.25f,
         kLButton | kRButton,
         {{0, -100, kLButton | kRButton, 0.25f}}},
        {"modifiers and double-click do not stop a drag",
         0.25f,
         kLButton,
         {{0, -100, kLButton | kDoubleClick | kCommand, 0.75f}}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        KnobRig rig;
        rig.knob->setValue(c.start);
        // Marks the start value as drawn, so that what follows is measured against it.
        rig.knob->setDirty(false);
        EXPECT_EQ(rig.press(kPress, c.pressButtons), kMouseEventHandled);
        // The press alone must not move the value.
        EXPECT_EQ(rig.knob->getValue(), c.start);
        for (const DragStep& s : c.steps) {
            EXPECT_EQ(rig.move(kPress + CPoint(s.dx, s.dy), s.buttons), kMouseEventHandled);
            EXPECT_NEAR(rig.knob->getValue(), s.expected, 2e-6) << "at " << s.dx << ", " << s.dy;
        }
        EXPECT_EQ(rig.release(kPress, c.pressButtons), kMouseEventHandled);
    }
}

TEST(CustomKnob, EveryPressIsBracketedAndReportsOnlyChanges)
{
    KnobRig rig;
    rig.press(kPress, kLButton);
    rig.move(kPress + CPoint(0, -20), kLButton);
    rig.window.idle();                           // drawn at 0.1
    rig.move(kPress + CPoint(0, -20), kLButton); // same point: nothing
    // 20 pixels to the right are worth as much as 20 up, so the value stays at 0.1 and no second
    // change is reported.
    rig.move(kPress + CPoint(20, 0), kLButton);  // a new point with the same travel
    rig.release(kPress, kLButton);
    EXPECT_EQ(rig.log.events, (std::vector<std::string>{"begin", "change 0.1000", "end"}));

    // A middle-button press moves nothing and is still closed by the release.
    rig.log.events.clear();
    rig.knob->setDirty(false);
    rig.press(kPress, kMButton);
    rig.move(kPress + CPoint(0, -50), kMButton);
    rig.release(kPress, kMButton);
    EXPECT_EQ(rig.log.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.1f);
}

TEST(CustomKnob, OptionClickResetsToTheDefaultWithoutDrag)
{
    // With Option held, the reset works the same for each of the three buttons.
    for (int32 button : {kLButton, kRButton, kMButton}) {
        SCOPED_TRACE(button);
        KnobRig rig;
        rig.knob->setValue(0.5f);
        // The value already equals the default of 0.5, so nothing is reported, not even begin and
        // end. The result tells the frame to send no moves or release for this press.
        EXPECT_EQ(rig.press(kPress, button | kAlt),
                  kMouseDownEventHandledButDontNeedMovedOrUpEvents);
        EXPECT_TRUE(rig.log.events.empty());

        rig.knob->setValue(0.9f);
        EXPECT_EQ(rig.press(kPress, button | kAlt),
                  kMouseDownEventHandledButDontNeedMovedOrUpEvents);
        EXPECT_EQ(rig.knob->getValue(), 0.5f);
        // The edit is opened and closed within the press, since no release will follow to close
        // it.
        EXPECT_EQ(rig.log.events, (std::vector<std::string>{"begin", "change 0.5000", "end"}));
    }
}

TEST(CustomKnob, PressesInTheWindowGiveTheKnobTheFocusAndTheDrag)
{
    // Set away from the origin so that the window has to find the knob: (20, 50) is inside it,
    // (20, 30) above it.
    KnobRig rig(nullptr, CRect(10, 40, 34, 64));
    rig.knob->setDirty(false);
    EXPECT_EQ(rig.window.press(20, 50), kMouseEventHandled);
    EXPECT_EQ(rig.window.frame()->getFocusView(), rig.knob);
    rig.window.move(20, 30, kLButton); // outside the knob: the press keeps it
    rig.window.release(20, 30);
    // 20 pixels of travel at 1/200 each.
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.1f);
    // The key goes to the focus view, so it reaches the knob only because the press gave it the
    // focus; it adds another 0.1.
    EXPECT_EQ(rig.window.key(VKEY_UP), 1);
    EXPECT_FLOAT_EQ(rig.knob->getValue(), 0.2f);
}

TEST(CustomKnob, WheelStepsByTheWheelIncrement)
{
    struct Case
    {
        const char* name;
        float start;
        float distance;
        int32 buttons;
        float expected;
    };
    const Case cases[] = {
        {"one unit up", 0.5f, 1, 0, 0.6f},
        {"three units down", 0.5f, -3, 0, 0.2f},
        {"Shift: a hundredth", 0.5f, 1, kShift, 0.51f},
        {"clamped at the top", 0.95f, 1, 0, 1.0f},
        {"clamped at the bottom", 0.05f, -1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnobRig rig;
        rig.knob->setValue(c.start);
        rig.knob->setDirty(false);
        EXPECT_TRUE(rig.knob->onWheel(kPress, c.distance, c.buttons));
        EXPECT_NEAR(rig.knob->getValue(), c.expected, 1e-6);
        // Each wheel event is a whole edit of its own: begin, change, end.
        EXPECT_EQ(rig.log.events.size(), 3u);
    }

    KnobRig rig;
    rig.knob->setValue(1.0f);
    rig.knob->setDirty(false); // drawn at the end
    // At the maximum the wheel is still taken as handled, though nothing changes and nothing is
    // reported.
    EXPECT_TRUE(rig.knob->onWheel(kPress, 1, 0));
    EXPECT_TRUE(rig.log.events.empty());

    rig.knob->setMouseEnabled(false);
    // With the mouse disabled the event is declined, even though this direction could have moved
    // the value.
    EXPECT_FALSE(rig.knob->onWheel(kPress, -1, 0));
    EXPECT_EQ(rig.knob->getValue(), 1.0f);
}

TEST(CustomKnob, ArrowKeysStepAndOtherKeysAreNotHandled)
{
    struct Case
    {
        const char* name;
        unsigned char key;
        unsigned char modifier;
        // 1 means the key was handled, -1 that it is left for others.
        int32 result;
        float expected;
    };
    const Case cases[] = {
        {"up", VKEY_UP, 0, 1, 0.6f},
        {"right", VKEY_RIGHT, 0, 1, 0.6f},
        {"left", VKEY_LEFT, 0, 1, 0.4f},
        {"down", VKEY_DOWN, 0, 1, 0.4f},
        {"Shift up", VKEY_UP, MODIFIER_SHIFT, 1, 0.51f},
        {"Shift down", VKEY_DOWN, MODIFIER_SHIFT, 1, 0.49f},
        {"Control is not fine", VKEY_UP, MODIFIER_CONTROL, 1, 0.6f},
        {"Return", VKEY_RETURN, 0, -1, 0.5f},
        {"a character", 0, 0, -1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnobRig rig;
        rig.knob->setValue(0.5f);
        rig.knob->setDirty(false);
        VstKeyCode key;
        key.virt = c.key;
        key.modifier = c.modifier;
        // A case without a virtual key stands for typing a letter.
        key.character = c.key ? 0 : 'a';
        EXPECT_EQ(rig.knob->onKeyDown(key), c.result);
        EXPECT_NEAR(rig.knob->getValue(), c.expected, 1e-6);
        EXPECT_EQ(rig.log.changes(), c.result == 1 ? 1 : 0);
    }

    KnobRig rig;
    rig.knob->setDirty(false); // drawn at the minimum
    VstKeyCode down;
    down.virt = VKEY_DOWN;
    // The key counts as handled at the end of the range too, but without an edit.
    EXPECT_EQ(rig.knob->onKeyDown(down), 1);
    EXPECT_TRUE(rig.log.events.empty());
}

TEST(CustomKnob, HandlePointAndPointerAngleMapTheSweep)
{
    // 100 x 100, inset 3: the handle moves on a circle of radius 47 around (50, 50).
    CustomKnob knob(CRect(0, 0, 100, 100), nullptr, 0, nullptr, nullptr, CPoint(0, 0), 0);
    struct Case
    {
        const char* name;
        float value;
        double degrees;
    };
    // The sweep starts at 135 degrees and covers 270, so 5/6 lies at 135 + 225 = 360 degrees,
    // straight to the right.
    const Case cases[] = {
        {"minimum at the lower left", 0.0f, 135},
        {"middle at the top", 0.5f, 270},
        {"right", 5.0f / 6, 360},
        {"maximum at the lower right", 1.0f, 405},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        knob.setValue(c.value);
        CPoint p;
        knob.valueToPoint(p);
        const double a = c.degrees / 180 * M_PI;
        // The handle point sits half a pixel beyond the circle's exact coordinates on both axes.
        EXPECT_NEAR(p.x, 50 + std::cos(a) * 47 + 0.5, 1e-4);
        EXPECT_NEAR(p.y, 50 + std::sin(a) * 47 + 0.5, 1e-4);
        // A point 30 from the centre instead of 47 must give the same value, because only the
        // angle counts.
        CPoint towards(50 + std::cos(a) * 30, 50 + std::sin(a) * 30);
        EXPECT_NEAR(knob.valueFromPoint(towards), c.value, 1e-5);
    }
    // Both points lie in the open 90 degrees at the bottom, where the nearer end wins: the left
    // one gives the minimum, the right one the maximum.
    CPoint gapLeft(40, 99);
    CPoint gapRight(60, 99);
    EXPECT_EQ(knob.valueFromPoint(gapLeft), 0.0f);
    EXPECT_EQ(knob.valueFromPoint(gapRight), 1.0f);

    // A counter-clockwise sweep: the same geometry mirrored.
    knob.setStartAngle(static_cast<float>(M_PI / 4));
    // From 45 degrees back by 270: the top, at -90 degrees, is 135 into the sweep and so 0.5. The
    // gap's two sides swap their values.
    knob.setRangeAngle(static_cast<float>(-3 * M_PI / 2));
    CPoint lowerRight(80, 80);
    CPoint top(50, 10);
    EXPECT_NEAR(knob.valueFromPoint(lowerRight), 0.0f, 1e-5);
    EXPECT_NEAR(knob.valueFromPoint(top), 0.5f, 1e-5);
    EXPECT_EQ(knob.valueFromPoint(gapLeft), 1.0f);
    EXPECT_EQ(knob.valueFromPoint(gapRight), 0.0f);
}

TEST(CustomKnob, CircularDragFollowsTheAngleAndPinsAcrossTheGap)
{
    KnobModeEditor editor(kCircularMode);
    KnobRig rig(&editor, CRect(10, 10, 110, 110));
    // A point 30 pixels from the knob's centre at (60, 60), well within its 100 x 100 area.
    auto at = [](double degrees) {
        const double a = degrees / 180 * M_PI;
        return CPoint(60 + std::cos(a) * 30, 60 + std::sin(a) * 30);
    };
    EXPECT_EQ(rig.press(at(270), kLButton), kMouseEventHandled);
    EXPECT_EQ(rig.knob->getValue(), 0.0f); // the press itself moves nothing
    rig.move(at(40), kLButton);
    // The value follows the pointer's angle itself: 40 degrees counts as 400, and (400 - 135) /
    // 270 = 0.98. It is not added to the 0 from before the press.
    EXPECT_NEAR(rig.knob->getValue(), 130.0 / 270 + 0.5, 1e-5);
    rig.move(at(140), kLButton); // across the gap to the minimum's side
    // 140 degrees alone would mean 5 / 270 = 0.02. Such a jump from 0.98 is more than half the
    // range, so the value stops at the end it was close to.
    EXPECT_EQ(rig.knob->getValue(), 1.0f);
    rig.move(at(0), kLButton); // back within half a range
    // 0 degrees counts as 360, and (360 - 135) / 270 = 5/6.
    EXPECT_NEAR(rig.knob->getValue(), 5.0 / 6, 1e-5);
    rig.release(at(0), kLButton);
    EXPECT_EQ(rig.log.events.front(), "begin");
    EXPECT_EQ(rig.log.events.back(), "end");
}

TEST(CustomKnob, SettersMarkDirtyOnlyWhenTheyChangeSomething)
{
    CustomKnob knob(CRect(0, 0, 24, 24), nullptr, 0, nullptr, nullptr, CPoint(0, 0), 2);
    // The first four setters below repeat the values the knob already has.
    knob.setDirty(false);
    knob.setCoronaColor(CColor(255, 255, 255, 255));
    knob.setDrawStyle(2);
    knob.setHandleLineWidth(1.0);
    knob.setCoronaInset(0);
    // The inset goes from 3 to 5 here, yet neither this setter nor the zoom factor marks the knob
    // dirty.
    knob.setInsetValue(5);
    knob.setZoomFactor(3);
    EXPECT_FALSE(knob.isDirty());

    // Clears the dirty state, applies one change and tells whether it marked the knob again.
    auto dirtied = [&knob](auto change) {
        knob.setDirty(false);
        change();
        return knob.isDirty();
    };
    // A difference in alpha alone counts as a new colour.
    EXPECT_TRUE(dirtied([&] { knob.setCoronaColor(CColor(255, 255, 255, 254)); }));
    EXPECT_TRUE(dirtied([&] { knob.setColorHandle(CColor(1, 2, 3, 255)); }));
    EXPECT_TRUE(dirtied([&] { knob.setColorShadowHandle(CColor(1, 2, 3, 255)); }));
    EXPECT_TRUE(dirtied([&] { knob.setDrawStyle(3); }));
    EXPECT_TRUE(dirtied([&] { knob.setCoronaInset(std::numeric_limits<double>::quiet_NaN()); }));
    // NaN is unequal even to itself, so setting it a second time counts as a change again.
    EXPECT_TRUE(dirtied([&] { knob.setCoronaInset(std::numeric_limits<double>::quiet_NaN()); }));
    EXPECT_TRUE(dirtied([&] { knob.setHandleLineWidth(2); }));
    EXPECT_TRUE(dirtied([&] { knob.setStartAngle(1); }));
    // Marks the knob dirty although it had no handle bitmap before.
    EXPECT_TRUE(dirtied([&] { knob.setHandleBitmap(nullptr); }));
}

TEST(CustomKnob, RangeChangesCarryTheValueAlong)
{
    CustomKnob knob(CRect(0, 0, 24, 24), nullptr, 0, nullptr, nullptr, CPoint(0, 0), 0);
    knob.setValue(0.5f);
    knob.setMin(0.2f);
    EXPECT_EQ(knob.getValue(), 0.5f);
    knob.setMin(0.7f);
    // Raising the minimum above the value pulls the value up with it: 0.5 becomes 0.7.
    EXPECT_EQ(knob.getValue(), 0.7f);
    knob.setMax(0.9f);
    EXPECT_EQ(knob.getValue(), 0.7f);
    // The minimum goes down first, or a maximum of 0.4 would lie below the minimum of 0.7.
    knob.setMin(0);
    knob.setMax(0.4f);
    EXPECT_EQ(knob.getValue(), 0.4f);
    EXPECT_TRUE(knob.isDirty());
}

TEST(CustomKnob, HandleBitmapIsHeldAndSetsTheInset)
{
    tessavine::test::ResourceFolder resources;
    resources.writePng("handle.png", 9, 5, [](int, int) { return CColor(0, 255, 0, 255); });
    auto* handle = new CBitmap(CResourceDescription("handle.png"));
    {
        CustomKnob knob(CRect(0, 0, 40, 40), nullptr, 0, nullptr, handle, CPoint(0, 0), 0);
        // One reference belongs to this test and one to the knob; the copy adds a third to the
        // same bitmap.
        EXPECT_EQ(handle->getNbReference(), 2);
        EXPECT_EQ(knob.getInsetValue(), 7.0);
        CustomKnob* copy = static_cast<CustomKnob*>(knob.newCopy());
        EXPECT_EQ(handle->getNbReference(), 3);
        EXPECT_EQ(copy->getHandleBitmap(), handle);
        copy->forget();
        knob.setHandleBitmap(nullptr);
        EXPECT_EQ(handle->getNbReference(), 1);
        EXPECT_EQ(knob.getInsetValue(), 7.0); // a null bitmap keeps the inset
        // Taken up again so that the end of the block shows the destructor giving its reference
        // back.
        knob.setHandleBitmap(handle);
        EXPECT_EQ(handle->getNbReference(), 2);
    }
    EXPECT_EQ(handle->getNbReference(), 1);
    handle->forget();

    CustomKnob plain(CRect(0, 0, 40, 40), nullptr, 0, nullptr, nullptr, CPoint(0, 0), 0);
    EXPECT_EQ(plain.getInsetValue(), 3.0);
}

TEST(CustomKnob, CopiesKeepTheSettingsAndTypeNamesFollowTheChain)
{
    ListenerLog log;
    // The style has several bits set, so the copy has to carry the whole value and not a single
    // flag.
    CustomKnob knob(CRect(1, 2, 25, 26), &log, 9, nullptr, nullptr, CPoint(3, 4), 0x23);
    knob.setValue(0.3f);
    knob.setCoronaColor(CColor(1, 2, 3, 4));
    knob.setRangeAngle(2);
    knob.setZoomFactor(4);
    CustomKnob* copy = static_cast<CustomKnob*>(knob.newCopy());
    EXPECT_EQ(copy->getValue(), 0.3f);
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_EQ(copy->getListener(), &log);
    EXPECT_EQ(copy->getViewSize(), CRect(1, 2, 25, 26));
    EXPECT_EQ(copy->getDrawStyle(), 0x23);
    EXPECT_EQ(copy->getCoronaColor(), CColor(1, 2, 3, 4));
    EXPECT_EQ(copy->getRangeAngle(), 2.0f);
    EXPECT_EQ(copy->getZoomFactor(), 4.0f);
    EXPECT_TRUE(copy->wantsFocus());
    // The copy is on the heap with a reference of its own, while the knob itself lives on the
    // stack and must not be forgotten.
    copy->forget();

    for (const char* name : {"CustomKnob", "CControl", "CView", "CBaseObject"}) {
        EXPECT_TRUE(knob.isTypeOf(name)) << name;
    }
    EXPECT_FALSE(knob.isTypeOf("CustomAnimKnob"));
    // The name has to match in full; a trailing space is enough to fail.
    EXPECT_FALSE(knob.isTypeOf("CustomKnob "));
}

TEST(CustomKnob, VectorDrawingShowsCoronaAndHandle)
{
    // 40 x 40 at (10, 10): corona of radius 18, 3 pixels wide, around (30, 30).
    EditorWindow window(60, 60);
    CFrame* frame = window.makeFrame(CRect(0, 0, 60, 60));
    auto* knob = new CustomKnob(CRect(10, 10, 50, 50), nullptr, 0, nullptr, nullptr, CPoint(0, 0),
                                kCoronaDrawing | kHandleCircleDrawing);
    knob->setCoronaColor(CColor(255, 0, 0, 255));
    knob->setColorHandle(CColor(0, 255, 0, 255));
    knob->setCoronaInset(2);
    knob->setHandleLineWidth(3);
    knob->setValue(0.5f);
    frame->addView(knob);
    window.paint();
    // The arc's centre line is at 30 - 18 = 12.
    EXPECT_EQ(window.pixel(12, 30).red, 255);   // left: inside the arc from 135 to 270 degrees
    EXPECT_EQ(window.pixel(47, 30).red, 0);     // right: beyond the value
    // The default inset of 3 puts the handle at radius 20 - 3 = 17, so at the top it is centred
    // near y = 30 - 17 = 13.
    EXPECT_EQ(window.pixel(30, 13).green, 255); // the handle circle at the top
    knob->setValue(1.0f);
    window.idle();
    // At full value the arc runs on to 405 degrees and so passes the right side at 360, while the
    // handle has left the top for the lower right.
    EXPECT_EQ(window.pixel(47, 30).red, 255);
    EXPECT_EQ(window.pixel(30, 13).green, 0);

    // Without the circle bit: a handle line from the handle point to the centre.
    knob->setDrawStyle(0);
    knob->setValue(0.5f);
    window.idle();
    // A point between the handle near y = 13 and the centre at y = 30, which only a line reaches.
    EXPECT_EQ(window.pixel(30, 20).green, 255);
    // Style 0 also lacks the corona bit, so the arc is gone.
    EXPECT_EQ(window.pixel(12, 30).red, 0);
}
