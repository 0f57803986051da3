/*
 * Draws into a window through a Core Graphics context opened on its QuickDraw port, and checks the
 * result twice: by the transform, read from the cairo context underneath, and by the window's
 * pixels. The counts of live contexts and saved graphics states run across contexts, so the tests
 * compare them with a reading taken before the context is opened. A begin is paired with an end on
 * the same port, and saves are expected to be restored in between.
 */
#include <carbon/CGCairo.h>
#include <carbon/QuickDraw.h>
#include <carbon/Window.h>

#include <gtest/gtest.h>

namespace {

// Where a user-space point lands on the window's pixels.
void toDevice(CGContextRef cg, double& x, double& y)
{
    // Cairo overwrites both arguments in place. The result counts y downwards from the window's
    // top row, whatever flips the context holds.
    cairo_user_to_device(carbon::cairoContext(cg), &x, &y);
}

// Green is the channel that tells painted from untouched: the red fill leaves it at 0, while a
// pixel not drawn on reads 255.
void fillUnitSquare(CGContextRef cg, double x, double y)
{
    cairo_t* cr = carbon::cairoContext(cg);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
}

} // namespace

TEST(CoreGraphics, BaseSpaceIsYUpFromTheBottomLeft)
{
    carbon::Window w(0, 0, 20, 10);
    CGContextRef cg = nullptr;
    ASSERT_EQ(QDBeginCGContext(w.port(), &cg), noErr);
    ASSERT_NE(cg, nullptr);
    double x = 3, y = 0;
    toDevice(cg, x, y);
    EXPECT_DOUBLE_EQ(x, 3);
    // The window is 10 high, so y = 0 is its bottom edge, just below the last row, 9.
    EXPECT_DOUBLE_EQ(y, 10);
    // The unit square above the origin is the bottom-left pixel.
    fillUnitSquare(cg, 0, 0);
    EXPECT_EQ(w.pixel(0, 9).red, 255);
    EXPECT_EQ(w.pixel(0, 9).green, 0);
    EXPECT_EQ(w.pixel(0, 0).green, 255);
    QDEndCGContext(w.port(), &cg);
}

// The bridge's sequence on a content region 402 high with a 380-pixel frame drawn whole:
// offset 22, flip, translation -402; the editor lands on port rows 0 to 379.
TEST(CoreGraphics, BridgeFlipPutsTheEditorAtTheTopAndRestoresEverything)
{
    carbon::Window w(0, 0, 780, 402);
    GrafPtr before = nullptr;
    GetPort(&before);
    const int32_t liveBefore = carbon::liveContextCount();
    const int32_t depthBefore = carbon::graphicsStateDepth();

    GrafPtr saved = nullptr;
    GetPort(&saved);
    CGrafPtr port = GetWindowPort(w.ref());
    SetPort(port);
    Rect bounds;
    GetWindowBounds(w.ref(), kWindowContentRgn, &bounds);
    const int32_t windowHeight = bounds.bottom - bounds.top;
    const int16_t offset = static_cast<int16_t>(windowHeight - (380.0 - 0.0));
    EXPECT_EQ(offset, 22);
    CGContextRef cg = nullptr;
    QDBeginCGContext(port, &cg);
    CGContextSaveGState(cg);
    SyncCGContextOriginWithPort(cg, port);
    CGContextScaleCTM(cg, 1, -1);
    // The translation is given after the flip, so it acts on a point first: y = 0 becomes -402,
    // the flip makes it 402, and 402 units above the bottom is the top edge, row 0. In the
    // opposite order the editor would land outside the window.
    CGContextTranslateCTM(cg, 0, static_cast<CGFloat>(-(380 + offset)));
    EXPECT_EQ(carbon::graphicsStateDepth(cg), 1);

    double x = 5, y = 0;
    toDevice(cg, x, y);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 0);
    x = 5, y = 379;
    toDevice(cg, x, y);
    EXPECT_DOUBLE_EQ(y, 379);
    // The square covers y 379 to 380, the editor's last row. Row 380 is the first of the 22 left
    // over below it.
    fillUnitSquare(cg, 5, 379);
    EXPECT_EQ(w.pixel(5, 379).green, 0);
    EXPECT_EQ(w.pixel(5, 380).green, 255);

    // The restore has to come before the end, because ending a context does not take back its
    // saved states and the depth checked below would stay one too high.
    CGContextRestoreGState(cg);
    QDEndCGContext(port, &cg);
    SetPort(saved);

    EXPECT_EQ(cg, nullptr);
    GrafPtr after = nullptr;
    GetPort(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(carbon::liveContextCount(), liveBefore);
    EXPECT_EQ(carbon::graphicsStateDepth(), depthBefore);
}

TEST(CoreGraphics, StatesAreCountedAndAnUnmatchedRestoreIsRefused)
{
    carbon::Window w(0, 0, 10, 10);
    const int32_t depthBefore = carbon::graphicsStateDepth();
    CGContextRef cg = nullptr;
    QDBeginCGContext(w.port(), &cg);
    CGContextSaveGState(cg);
    CGContextTranslateCTM(cg, 4, 0);
    CGContextSaveGState(cg);
    // With an argument the depth is that of one context; without one it is the total.
    EXPECT_EQ(carbon::graphicsStateDepth(cg), 2);
    EXPECT_EQ(carbon::graphicsStateDepth(), depthBefore + 2);
    CGContextRestoreGState(cg);
    CGContextRestoreGState(cg);
    CGContextRestoreGState(cg); // refused: nothing saved
    EXPECT_EQ(carbon::graphicsStateDepth(cg), 0);
    // The refused restore left the cairo context usable and the transform restored.
    double x = 0, y = 0;
    toDevice(cg, x, y);
    // A result of 0 and not 4 shows that the translation made after the first save is gone.
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_EQ(cairo_status(carbon::cairoContext(cg)), CAIRO_STATUS_SUCCESS);
    QDEndCGContext(w.port(), &cg);
    EXPECT_EQ(carbon::graphicsStateDepth(), depthBefore);
}

TEST(CoreGraphics, StatesLeftSavedAtTheEndStayCounted)
{
    carbon::Window w(0, 0, 10, 10);
    const int32_t depthBefore = carbon::graphicsStateDepth();
    CGContextRef cg = nullptr;
    QDBeginCGContext(w.port(), &cg);
    CGContextSaveGState(cg);
    QDEndCGContext(w.port(), &cg);
    // This test leaves the total one higher for whatever runs after it in the process, so an
    // absolute depth cannot be relied on elsewhere.
    EXPECT_EQ(carbon::graphicsStateDepth(), depthBefore + 1);
}

TEST(CoreGraphics, ARetainedContextOutlivesItsEnd)
{
    carbon::Window w(0, 0, 10, 10);
    const int32_t liveBefore = carbon::liveContextCount();
    CGContextRef cg = nullptr;
    QDBeginCGContext(w.port(), &cg);
    CGContextRef kept = CGContextRetain(cg);
    // Retaining adds a reference, not a context, so the count rises by one for the begin alone.
    // The end drops one reference and the release the last.
    EXPECT_EQ(carbon::liveContextCount(), liveBefore + 1);
    QDEndCGContext(w.port(), &cg);
    EXPECT_EQ(carbon::liveContextCount(), liveBefore + 1);
    fillUnitSquare(kept, 0, 0);
    CGContextRelease(kept);
    EXPECT_EQ(carbon::liveContextCount(), liveBefore);
}

TEST(CoreGraphics, NullPortsAndContextsAreRefused)
{
    // A non-null marker, never used as a context: finding null afterwards proves that the refused
    // begin cleared it.
    CGContextRef cg = reinterpret_cast<CGContextRef>(&cg);
    EXPECT_EQ(QDBeginCGContext(nullptr, &cg), paramErr);
    EXPECT_EQ(cg, nullptr);
    EXPECT_EQ(QDEndCGContext(nullptr, &cg), paramErr);
    CGContextSaveGState(nullptr);
    CGContextRestoreGState(nullptr);
    CGContextScaleCTM(nullptr, 1, -1);
    CGContextRelease(nullptr);
    EXPECT_EQ(CGContextRetain(nullptr), nullptr);
}
