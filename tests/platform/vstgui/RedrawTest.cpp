/*
 * Checks what gets repainted and when: views are marked dirty, moved, shown or hidden, then the
 * window's pending invalid area, the draw counts and single pixels are compared with what should
 * result. The fixture's tests share a 100 by 100 window filled by a grey frame, so a grey pixel
 * means that no view painted there. Most follow one order: build the tree, paint once to clear the
 * first request, change something, then idle or paint and look. The last test builds its own
 * window and drives the frame through a Core Graphics context.
 */
#include "Probes.h"

#include <vstgui/CGDrawContext.h>

#include <carbon/QuickDraw.h>

#include <EditorWindow.h>

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

const CColor red(255, 0, 0, 255);
const CColor blue(0, 0, 255, 255);
const CColor grey(100, 100, 100, 255);

bool is(const carbon::Pixel& p, const CColor& c)
{
    return p.red == c.red && p.green == c.green && p.blue == c.blue && p.alpha == c.alpha;
}

// Gives an empty rectangle when nothing is invalid, so a comparison with a real area then fails.
CRect invalidBounds(carbon::Window& w)
{
    double l = 0, t = 0, r = 0, b = 0;
    return w.getInvalidBounds(l, t, r, b) ? CRect(l, t, r, b) : CRect();
}

struct Redraw : ::testing::Test
{
    // Must stay before frame, whose initializer calls it.
    tessavine::test::EditorWindow window{100, 100};
    CFrame* frame = window.makeFrame(CRect(0, 0, 100, 100));

    void SetUp() override { frame->setBackgroundColor(grey); }
};

} // namespace

TEST_F(Redraw, IdleInvalidatesDirtyViewsAndPaintingLeavesThemClean)
{
    auto* panel = new CViewContainer(CRect(20, 20, 80, 80));
    auto* child = new probes::Paint(CRect(10, 10, 30, 30), red);
    panel->addView(child);
    frame->addView(panel);
    window.paint();
    // Draw counts are compared with a baseline, so the number of drawings in the first paint does
    // not matter.
    const int drawn = child->draws;

    child->setDirty(true);
    frame->idle();
    // The child's 10..30 inside a panel at 20 is 30..50 in the window; the rest of the panel stays
    // valid.
    EXPECT_EQ(invalidBounds(window.window()), CRect(30, 30, 50, 50));
    window.paint();
    EXPECT_EQ(child->draws, drawn + 1);
    EXPECT_FALSE(child->isDirty());
    frame->idle();
    EXPECT_FALSE(window.window().needsPaint());

    panel->setDirty(true); // covers its children
    frame->idle();
    EXPECT_EQ(invalidBounds(window.window()), CRect(20, 20, 80, 80));
}

// A graph marked dirty must be redrawn whole, even when a paint for something else that covers
// only part of it comes before the idle that would have invalidated it.
TEST_F(Redraw, APaintBeforeTheIdleLeavesNoDirtyViewHalfDrawn)
{
    auto* panel = new CViewContainer(CRect(20, 20, 80, 80));
    // Fills the panel, so in the window it covers 20..80, far more than the 25..30 square
    // invalidated below.
    auto* child = new probes::Paint(CRect(0, 0, 60, 60), red);
    panel->addView(child);
    frame->addView(panel);
    window.paint();

    child->setDirty(true);
    window.window().invalidate(25, 25, 30, 30);
    window.paint();
    // The small paint drew only part of the child, so the whole 20..80 must be pending again
    // without any idle.
    EXPECT_EQ(invalidBounds(window.window()), CRect(20, 20, 80, 80));
    const int drawn = child->draws;
    window.paint();
    EXPECT_EQ(child->draws, drawn + 1);
    EXPECT_FALSE(window.window().needsPaint());
}

// A transparent view whose only content is a small square that moves.
TEST_F(Redraw, PaintingFromTheRootLeavesNoOldPixelsUnderTransparentViews)
{
    struct Mover : CView
    {
        using CView::CView;
        CCoord x = 10;
        void draw(CDrawContext* context) override
        {
            // Half transparent, so drawing over old pixels shows: on grey 100, blue becomes about
            // 178 when blended once and about 217 when blended twice.
            context->setFillColor(CColor(0, 0, 255, 128));
            context->drawRect(CRect(x, 10, x + 10, 20), kDrawFilled);
            CView::draw(context);
        }
    };
    auto* mover = new Mover(CRect(0, 0, 100, 50));
    frame->addView(mover);
    window.paint();
    const carbon::Pixel once = window.pixel(15, 15);
    mover->setDirty(true);
    window.idle(); // the same square again: blended once, not twice
    EXPECT_EQ(window.pixel(15, 15).blue, once.blue);
    EXPECT_EQ(window.pixel(15, 15).red, once.red);
    mover->x = 50;
    // Assigning x tells nobody, so the view has to be marked by hand.
    mover->setDirty(true);
    window.idle();
    // The square now spans 50..60, so its old place must be bare background again.
    EXPECT_TRUE(is(window.pixel(15, 15), grey));
    EXPECT_FALSE(is(window.pixel(55, 15), grey));
}

TEST_F(Redraw, ShowingAndHidingRepaintWithoutAnyOtherRequest)
{
    frame->addView(new probes::Paint(CRect(0, 0, 50, 50), red));
    auto* top = new probes::Paint(CRect(10, 10, 40, 40), blue);
    frame->addView(top);
    window.paint();
    EXPECT_TRUE(is(window.pixel(20, 20), blue));
    // No invalid, setDirty or idle follows, so the paint finds work only if setVisible itself
    // asked for it.
    top->setVisible(false);
    window.paint();
    EXPECT_TRUE(is(window.pixel(20, 20), red));
    top->setVisible(true);
    window.paint();
    EXPECT_TRUE(is(window.pixel(20, 20), blue));
}

TEST_F(Redraw, EveryViewStartsFromTheContextDefaultsAndStaysInsideItsContainer)
{
    // Leaves its line width, colours and offset changed on purpose; it is added first so that a
    // leak would reach the views drawn after it.
    struct Messy : CView
    {
        using CView::CView;
        void draw(CDrawContext* context) override
        {
            context->setLineWidth(9);
            context->setFrameColor(red);
            context->setFillColor(blue);
            context->translate(5, 5);
            CView::draw(context);
        }
    };
    struct Outline : CView
    {
        using CView::CView;
        void draw(CDrawContext* context) override
        {
            context->drawRect(size, kDrawStroked); // the default: 1 pixel, opaque black
            CView::draw(context);
        }
    };
    frame->addView(new Messy(CRect(0, 0, 10, 10)));
    frame->addView(new Outline(CRect(20, 20, 40, 40)));
    auto* panel = new CViewContainer(CRect(60, 60, 80, 80));
    // Covers 50..90 in the window, while the panel is only 60..80.
    panel->addView(new probes::Paint(CRect(-10, -10, 30, 30), blue)); // beyond the panel
    frame->addView(panel);
    window.paint();
    EXPECT_TRUE(is(window.pixel(20, 30), kBlackCColor));
    // Two pixels inside the left edge: a leaked line width of 9 would reach it.
    EXPECT_TRUE(is(window.pixel(22, 30), grey));
    EXPECT_TRUE(is(window.pixel(65, 65), blue));
    // These two points lie inside the child but on either side of the panel, so blue here would
    // mean missing clipping.
    EXPECT_TRUE(is(window.pixel(55, 65), grey));
    EXPECT_TRUE(is(window.pixel(85, 65), grey));
}

// The host's route: a Core Graphics context on the window, flipped as the bridge flips it,
// a CGDrawContext on it, invalidRect, then the frame's drawRect.
TEST(RedrawThroughCoreGraphics, TheFrameLandsAtTheTopOfATallerContentAndAllIsRestored)
{
    tessavine::test::EditorWindow window(40, 60);
    CFrame* frame = window.makeFrame(CRect(0, 0, 40, 50));
    frame->setBackgroundColor(grey);
    // One-row strips at the frame's first and last rows, so a wrong flip or an offset of a single
    // pixel shows.
    frame->addView(new probes::Paint(CRect(0, 0, 40, 1), red));
    frame->addView(new probes::Paint(CRect(0, 49, 40, 50), blue));
    window.paint();

    GrafPtr before = nullptr;
    GetPort(&before);
    const int32_t depth = carbon::graphicsStateDepth();
    const CRect update(0, 0, 40, 50);
    CGrafPtr port = GetWindowPort(static_cast<WindowRef>(window.systemWindow()));
    SetPort(port);
    Rect bounds;
    GetWindowBounds(static_cast<WindowRef>(window.systemWindow()), kWindowContentRgn, &bounds);
    // The content is 60 high and the frame 50, which gives 10.
    const int16_t offset =
        static_cast<int16_t>((bounds.bottom - bounds.top) - frame->getViewSize().getHeight());
    CGContextRef cg = nullptr;
    QDBeginCGContext(port, &cg);
    CGContextSaveGState(cg);
    SyncCGContextOriginWithPort(cg, port);
    CGContextScaleCTM(cg, 1, -1);
    // Together with the flip this maps frame row y to 60 - y, counted from the bottom: row 0 lands
    // at the content's top edge and the frame's end at 10.
    CGContextTranslateCTM(cg, 0, static_cast<CGFloat>(-(50 + offset)));
    auto* ctx = new CGDrawContext(cg, update);
    frame->invalidRect(update);
    EXPECT_TRUE(window.window().needsPaint()); // recorded only
    ctx->beginDraw();
    frame->drawRect(ctx, update);
    ctx->endDraw();
    // Released while cg is still valid, before its state is restored and the port takes it back.
    ctx->forget();
    CGContextRestoreGState(cg);
    QDEndCGContext(port, &cg);
    SetPort(before);

    EXPECT_FALSE(window.window().needsPaint()); // the paint covered it
    EXPECT_TRUE(is(window.pixel(5, 0), red));
    EXPECT_TRUE(is(window.pixel(5, 49), blue));
    // Row 55 is past the frame's 50 rows; grey would give 100 here, and red or blue 0.
    EXPECT_EQ(window.pixel(5, 55).green, 255); // the window's own white below the frame
    EXPECT_EQ(carbon::graphicsStateDepth(), depth);
    EXPECT_EQ(carbon::liveContextCount(), 0);
    GrafPtr after = nullptr;
    GetPort(&after);
    EXPECT_EQ(after, before);
}
