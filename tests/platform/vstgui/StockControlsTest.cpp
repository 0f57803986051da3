/*
 * Drives the ready-made controls (movie button, meter, splash screen and label) with simulated
 * input and checks their values, the pixels they leave and what they report. One recorder stands
 * in as both control listener and editor and writes to a single log, so the order between the two
 * kinds of report can be checked. Pictures are written to a resource folder first and then loaded
 * by name, in flat colours that tell from one pixel which part was drawn.
 */
#include "Probes.h"

#include <vstgui/CBitmap.h>
#include <vstgui/CFontDesc.h>
#include <vstgui/CMovieButton.h>
#include <vstgui/CSplashScreen.h>
#include <vstgui/CTextLabel.h>
#include <vstgui/CVuMeter.h>
#include <vstgui/VSTGUIEditorInterface.h>

#include <EditorWindow.h>
#include <ResourceFolder.h>

#include <gtest/gtest.h>

using namespace VSTGUI;
using probes::Log;

namespace {

const CColor red(255, 0, 0, 255);
const CColor green(0, 255, 0, 255);
const CColor blue(0, 0, 255, 255);
const CColor grey(100, 100, 100, 255);

bool is(const carbon::Pixel& p, const CColor& c)
{
    return p.red == c.red && p.green == c.green && p.blue == c.blue && p.alpha == c.alpha;
}

struct Recorder : CControlListener, VSTGUIEditorInterface
{
    explicit Recorder(Log& log) : log(log) {}
    void valueChanged(CControl* c) override
    {
        // %g drops trailing zeros, so a value of 1 is logged as "valueChanged 1".
        char text[64];
        std::snprintf(text, sizeof text, "valueChanged %g", c->getValue());
        log.push_back(text);
    }
    void controlBeginEdit(CControl*) override { log.push_back("listener begin"); }
    void controlEndEdit(CControl*) override { log.push_back("listener end"); }
    void beginEdit(int32 tag) override { log.push_back("editor begin " + std::to_string(tag)); }
    void endEdit(int32 tag) override { log.push_back("editor end " + std::to_string(tag)); }
    Log& log;
};

struct Stock : ::testing::Test
{
    // Declared first and so destroyed last: the recorder and the probes keep references to it.
    Log log;
    Recorder recorder{log};
    tessavine::test::ResourceFolder resources;
    tessavine::test::EditorWindow window{200, 200};
    CFrame* frame = window.makeFrame(CRect(0, 0, 200, 200), &recorder);

    void SetUp() override { frame->setBackgroundColor(grey); }
    // The file must have been written to resources beforehand. The caller owns the returned
    // reference and forgets it once a control holds the bitmap.
    CBitmap* load(const char* name) { return new CBitmap(CResourceDescription(name)); }
};

} // namespace

TEST_F(Stock, MovieButtonFlipsOncePerPressReportingDuringThePress)
{
    // Two 52 by 18 pictures in one file: red for off, green for on.
    resources.writeStrip("onOff.png", 52, 18, {red, green});
    CBitmap* image = load("onOff.png");
    auto* button = new CMovieButton(CRect(10, 10, 62, 28), &recorder, 9, image);
    image->forget();
    frame->addView(button);

    EXPECT_EQ(window.press(20, 20, kRButton), kMouseEventNotHandled);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window.press(20, 20), kMouseEventHandled);
    window.move(150, 150, kLButton); // dragged outside: no flip back
    window.release(150, 150);
    // The listener's bracket encloses the editor's, and the value is reported inside both, already
    // during the press.
    EXPECT_EQ(log, (Log{"listener begin", "editor begin 9", "valueChanged 1", "editor end 9",
                        "listener end"}));
    window.paint();
    EXPECT_TRUE(is(window.pixel(30, 19), green));
    log.clear();
    window.click(20, 20);
    EXPECT_EQ(button->getValue(), 0);
    button->setValue(0.5f); // reports nothing; shown off: on only exactly at the maximum
    button->setValue(3);
    EXPECT_EQ(button->getValue(), 1);
    button->setValue(0.5f);
    // All five entries come from the click; the setValue calls, including the 3 that was held at
    // 1, added none.
    EXPECT_EQ(log.size(), 5u);
    window.idle();
    EXPECT_TRUE(is(window.pixel(30, 19), red));
}

TEST_F(Stock, MovieButtonOfAHalfPixelHeightShowsTheOnImageFromThatRow)
{
    // Each picture is 17.5 rows high, so row 17 belongs half to each and gets a colour of its own.
    resources.writePng("onOff.png", 4, 35, [](int, int y) {
        return y < 17 ? red : y == 17 ? blue : green;
    });
    CBitmap* image = load("onOff.png");
    auto* button = new CMovieButton(CRect(0, 0, 4, 17.5), &recorder, 9, image);
    image->forget();
    frame->addView(button);
    button->setValue(1);
    window.idle();
    // Button row 2 reads the source from 19.5, well inside the green; the off picture would give
    // red here.
    EXPECT_TRUE(is(window.pixel(1, 2), green)); // source rows from 17.5 on
}

TEST_F(Stock, MeterFallsAtMostOneStepPerDrawingAndLightsWholeSegments)
{
    resources.writePng("on.png", 10, 170, [](int, int) { return green; });
    resources.writePng("off.png", 10, 170, [](int, int) { return blue; });
    CBitmap* on = load("on.png");
    CBitmap* off = load("off.png");
    auto* meter = new CVuMeter(CRect(0, 0, 10, 170), on, off, 17, CVuMeter::kVertical);
    on->forget();
    off->forget();
    // The test has given up its own reference, so the one left is the meter's.
    EXPECT_EQ(on->getNbReference(), 1);
    meter->setDecreaseStepValue(0.06f);
    frame->addView(meter);

    // 0.787 * 17 is 13.4, and only whole segments light: 13 of 10 pixels each.
    meter->setValue(0.787f); // 13 of 17 segments: the lower 130 pixels
    meter->invalid();
    window.paint();
    // Counted from the bottom row, 169: pixel 129 is the last lit one and pixel 130 the first dark
    // one.
    EXPECT_TRUE(is(window.pixel(5, 169 - 129), green));
    EXPECT_TRUE(is(window.pixel(5, 169 - 130), blue));

    meter->setValue(2); // held at 1 by the range
    EXPECT_EQ(meter->getValue(), 1);
    meter->invalid();
    window.paint();
    EXPECT_EQ(meter->getShownValue(), 1);
    EXPECT_TRUE(is(window.pixel(5, 0), green));
    meter->setValue(0);
    // The value is 0 at once, but the shown value drops by the step of 0.06 with each drawing: 1,
    // 0.94, 0.88, 0.82.
    for (float expected : {0.94f, 0.88f, 0.82f}) {
        meter->invalid();
        window.paint();
        EXPECT_NEAR(meter->getShownValue(), expected, 1e-6) << "after a drawing";
    }
    meter->setValue(0.9f); // a rise shows at once
    meter->invalid();
    window.paint();
    // Up from 0.82 in a single drawing; the step limits falls only.
    EXPECT_EQ(meter->getShownValue(), 0.9f);
}

// The splash area lies below a later view, as the window's selectors lie above it.
TEST_F(Stock, SplashShowsAboveEverythingTakesEveryPressAndHidesAtTheNext)
{
    resources.writePng("credits.png", 200, 200, [](int, int) { return blue; });
    CBitmap* picture = load("credits.png");
    // The small rectangle is the area to press, the large one where the picture appears. There is
    // no listener, so an edit report could come only through the frame's editor.
    frame->addView(
        new CSplashScreen(CRect(0, 0, 50, 20), nullptr, 30, picture, CRect(0, 0, 200, 200)));
    picture->forget();
    // Added after the splash, so in plain drawing order it would cover the picture.
    auto* above = probes::view(log, "above", CRect(100, 100, 150, 150));
    frame->addView(above);
    window.paint();
    EXPECT_TRUE(is(window.pixel(10, 10), grey)); // hidden: the hot area draws nothing

    EXPECT_EQ(window.press(10, 10), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    window.release(10, 10);
    window.paint();
    EXPECT_TRUE(is(window.pixel(120, 120), blue)); // over the later view
    EXPECT_TRUE(is(window.pixel(10, 10), blue));

    // Drops what opening the splash logged, so what follows shows only whether events get past it.
    log.clear();
    window.move(120, 120);
    EXPECT_EQ(window.press(120, 120), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_TRUE(log.empty()); // the view beneath heard nothing
    window.paint();
    EXPECT_TRUE(is(window.pixel(10, 10), grey));
    EXPECT_EQ(frame->getModalView(), nullptr);
    window.click(120, 120);
    // The pointer was here before, but the splash took that move, so the view is entered only now.
    EXPECT_EQ(log.front(), "above entered 120,120 0");
    EXPECT_EQ(std::count(log.begin(), log.end(), "above down 120,120 0x2"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "editor begin 30"), 0); // no edit bracket
}

TEST_F(Stock, LabelHoldsItsFontMarksNewTextAndFillsUnlessTransparent)
{
    auto* font = new CFontDesc("Verdana", 10, 0);
    auto* label = new CTextLabel(CRect(0, 0, 60, 16), nullptr, nullptr, 0);
    label->setFont(font);
    font->forget();
    // Creation made one reference, setFont a second, and forget took the first away.
    EXPECT_EQ(font->getNbReference(), 1); // the label's
    label->setBackColor(CColor(180, 180, 180, 255));
    label->setFontColor(CColor(10, 10, 10, 255));
    frame->addView(label);
    window.idle();
    EXPECT_FALSE(label->isDirty());
    EXPECT_STREQ(label->getText(), "");
    EXPECT_TRUE(is(window.pixel(30, 8), CColor(180, 180, 180, 255)));

    label->setText("+6.00");
    EXPECT_TRUE(label->isDirty());
    window.idle();
    label->setText("+6.00");
    // Setting the text it already has must not ask for a redraw.
    EXPECT_FALSE(label->isDirty());
    int dark = 0;
    for (int x = 0; x < 60; ++x) {
        // Counts pixels of row 8 darker than the 180 background; the glyphs are drawn in 10, and
        // smoothed edges may fall in between.
        dark += window.pixel(x, 8).red < 100;
    }
    EXPECT_GT(dark, 3);
    EXPECT_TRUE(is(window.pixel(1, 1), CColor(180, 180, 180, 255)));

    label->setTransparency(true);
    // Null clears the text; with transparency on, the label no longer fills, so the frame's grey
    // shows through.
    label->setText(nullptr);
    window.idle();
    EXPECT_TRUE(is(window.pixel(1, 1), grey));
    EXPECT_EQ(window.press(30, 8), kMouseEventNotHandled);
}
