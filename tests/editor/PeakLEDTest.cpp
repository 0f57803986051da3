/*
 * Checks the clip LED row and a single LED by their values, their pixels and what they tell a
 * listener. The fixture writes a two-state strip, dark red above full red, so an LED's state can
 * be read from a window pixel as well. Row tests open a row in a window, feed it peaks and read
 * the LEDs back as a string of ones and zeros. Lit LEDs latch, so a test that tries several peak
 * sets has to put the row out between them.
 */
#include "EditRecorders.h"
#include "EditorWindow.h"
#include "ResourceFolder.h"
#include "editor/CPeakLED.h"
#include "editor/Peak2Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;
using Steinberg::Vst::Peak2Frame;
using tessavine::test::RecordingListener;

namespace {

const CColor kUnlit(40, 0, 0, 255);
const CColor kLit(255, 0, 0, 255);

// LEDs of 21 x 13 in the stereo window's row (17, 73, 131, 86) or the mono one (30, 73, 117, 86).
class PeakRowTest : public ::testing::Test
{
protected:
    // Runs before a test body creates its row, so the image exists by the time the row wants it.
    PeakRowTest() { resources.writeStrip("peakLED.png", 21, 13, {kUnlit, kLit}); }

    // The frame takes ownership of the row; the returned pointer is only borrowed and is valid
    // while the window's frame lives.
    Peak2Frame* openRow(Peak2Frame* row)
    {
        window.makeFrame(CRect(0, 0, 780, 380))->addView(row);
        window.idle();
        return row;
    }
    CPeakLED* led(Peak2Frame* row, int i) { return static_cast<CPeakLED*>(row->getView(i)); }
    // Which LEDs are lit, left to right, as '1' and '0'.
    std::string lit(Peak2Frame* row)
    {
        std::string s;
        for (int i = 0; i < row->getNbViews(); ++i) {
            // Only the exact maximum counts as lit; an LED stuck at some value in between would
            // read as 0.
            s += led(row, i)->getValue() == led(row, i)->getMax() ? '1' : '0';
        }
        return s;
    }

    tessavine::test::ResourceFolder resources;
    tessavine::test::EditorWindow window;
};

TEST_F(PeakRowTest, StereoLedsStandAboveTheirMetersInBlockOrder)
{
    Peak2Frame* row = openRow(new Peak2Frame(CRect(17, 73, 131, 86), 25.0f));
    ASSERT_EQ(row->getNbViews(), 4);
    // Relative to the row, which is 114 wide: the last LED starts at 114 - 21 = 93 and its
    // neighbour 25 before it, at 68.
    const CRect expected[4] = {{0, 0, 21, 13}, {25, 0, 46, 13}, {68, 0, 89, 13}, {93, 0, 114, 13}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(led(row, i)->getViewSize(), expected[i]) << "LED " << i + 1;
    }
    EXPECT_EQ(lit(row), "0000");

    struct Case
    {
        const char* name;
        float peaks[4];
        const char* lit;
    };
    const float nan = std::nanf("");
    // Peaks come as left omni, left eight, right omni, right eight, but the LEDs stand left omni,
    // right omni, left eight, right eight. A 1.0 at index 2 therefore gives "0100".
    const Case cases[] = {
        {"just below full scale", {0.99999f, 0.5f, 0, 0}, "0000"},
        {"negative and not a number", {-2.0f, nan, -1.0f, nan}, "0000"},
        {"right omni lights the second", {0, 0, 1.0f, 0}, "0100"},
        {"left eight lights the third", {0, 1.0f, 0, 0}, "0010"},
        {"left omni and right eight", {1.0f, 0, 0, 3.5f}, "1001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setValue takes a pointer to non-const floats, so the const case is copied first.
        float peaks[4] = {c.peaks[0], c.peaks[1], c.peaks[2], c.peaks[3]};
        row->setValue(peaks);
        EXPECT_EQ(lit(row), c.lit);
        // Stands in for a click and clears the row; otherwise LEDs lit here would stay lit into
        // the next case.
        row->valueChanged(led(row, 0));
    }
}

TEST_F(PeakRowTest, LitLedsLatchUntilAnyLedIsClicked)
{
    Peak2Frame* row = openRow(new Peak2Frame(CRect(17, 73, 131, 86), 25.0f));
    float clip[4] = {1.0f, 0, 0, 1.0f};
    float quiet[4] = {0, 0, 0, 0};
    row->setValue(clip);
    // The silent block must not undo the clip that came just before it.
    row->setValue(quiet);
    window.idle();
    EXPECT_EQ(lit(row), "1001");
    EXPECT_EQ(window.pixel(20, 80).red, 255); // the first LED's lit image
    EXPECT_EQ(window.pixel(45, 80).red, 40);

    EXPECT_EQ(window.click(20, 80, kRButton), kMouseEventNotHandled);
    EXPECT_EQ(lit(row), "1001");
    // A click on the unlit second LED puts out the whole row.
    EXPECT_EQ(window.click(45, 80), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_EQ(lit(row), "0000");
    window.idle();
    EXPECT_EQ(window.pixel(20, 80).red, 40);
}

TEST_F(PeakRowTest, ReturnOnTheFocusedLedPutsOutTheRow)
{
    Peak2Frame* row = openRow(new Peak2Frame(CRect(17, 73, 131, 86), 25.0f));
    window.click(45, 80); // the second LED takes the focus
    ASSERT_EQ(window.frame()->getFocusView(), led(row, 1));
    for (const char* before : {"0100", "0000", "1010"}) {
        SCOPED_TRACE(before);
        // The string is in LED order and the block in peak order, so the middle two swap: "1010"
        // becomes {1, 1, 0, 0}.
        float peaks[4] = {before[0] == '1' ? 1.0f : 0, before[2] == '1' ? 1.0f : 0,
                          before[1] == '1' ? 1.0f : 0, before[3] == '1' ? 1.0f : 0};
        row->setValue(peaks);
        ASSERT_EQ(lit(row), before);
        // Return flips a lone LED, so the unlit second LED in "0000" and "1010" would come on by
        // itself; the row has to end dark all the same.
        EXPECT_EQ(window.key(VKEY_RETURN), 1);
        EXPECT_EQ(lit(row), "0000");
    }
}

TEST_F(PeakRowTest, MonoRowHasAnLedAtEachEndAndReadsTwoPeaks)
{
    Peak2Frame* row = openRow(new Peak2Frame(CRect(30, 73, 117, 86)));
    ASSERT_EQ(row->getNbViews(), 2);
    EXPECT_EQ(led(row, 0)->getViewSize(), CRect(0, 0, 21, 13));
    // Flush with the right end of a row 87 wide: 87 - 21 = 66.
    EXPECT_EQ(led(row, 1)->getViewSize(), CRect(66, 0, 87, 13));

    float* peaks = new float[2]{0.5f, 1.0f}; // exactly two: reading a third would fault
    row->setValue(peaks);
    // Freed before the LEDs are read, so the result cannot depend on the row keeping the pointer.
    delete[] peaks;
    EXPECT_EQ(lit(row), "01");
    float both[2] = {1.0f, 1.0f};
    row->setValue(both);
    EXPECT_EQ(lit(row), "11");
    window.click(35, 80);
    EXPECT_EQ(lit(row), "00");
}

TEST(CPeakLED, ClicksOnlyTellTheListenerAndReturnFlipsWithAnEdit)
{
    tessavine::test::ResourceFolder resources;
    resources.writeStrip("led.png", 10, 6, {kUnlit, kLit});
    auto* bitmap = new CBitmap(CResourceDescription("led.png"));
    RecordingListener listener;
    // Lives on the stack, so it must not be forgotten, and it is declared after the listener so
    // that the listener outlives it.
    CPeakLED led(CRect(5, 5, 40, 40), &listener, 3, bitmap);
    bitmap->forget();
    EXPECT_TRUE(led.wantsFocus());

    CPoint where(10, 10);
    EXPECT_EQ(led.onMouseDown(where, kRButton), kMouseEventNotHandled);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(led.onMouseDown(where, kLButton), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    // The click reports the unchanged value 0; putting LEDs out is left to whoever listens.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"change " + std::to_string(0.0f)});
    EXPECT_EQ(led.getValue(), 0);

    listener.calls.clear();
    VstKeyCode other;
    other.virt = VKEY_UP;
    VstKeyCode shiftReturn;
    shiftReturn.virt = VKEY_RETURN;
    shiftReturn.modifier = MODIFIER_SHIFT;
    EXPECT_EQ(led.onKeyDown(other), -1);
    EXPECT_EQ(led.onKeyDown(shiftReturn), -1);
    EXPECT_TRUE(listener.calls.empty());
    VstKeyCode enter;
    enter.virt = VKEY_RETURN;
    EXPECT_EQ(led.onKeyDown(enter), 1);
    const std::vector<std::string> edit = {"begin", "change " + std::to_string(1.0f), "end"};
    EXPECT_EQ(listener.calls, edit);
    // The second Return flips the value back from 1 to 0.
    EXPECT_EQ(led.onKeyDown(enter), 1);
    EXPECT_EQ(led.getValue(), 0);

    ASSERT_TRUE(led.sizeToFit());
    // Fits one state, not the whole strip: 5 + 10 = 15 across and 5 + 6 = 11 down.
    EXPECT_EQ(led.getViewSize(), CRect(5, 5, 15, 11));
    EXPECT_EQ(led.getMouseableArea(), CRect(5, 5, 15, 11));
    EXPECT_TRUE(led.isTypeOf("CPeakLED"));
    EXPECT_TRUE(led.isTypeOf("CView"));
    CView* copy = led.newCopy();
    EXPECT_TRUE(copy->isTypeOf("CPeakLED"));
    EXPECT_EQ(copy->getViewSize(), CRect(5, 5, 15, 11));
    // newCopy hands its reference to the caller, who has to release it.
    copy->forget();
}

} // namespace
