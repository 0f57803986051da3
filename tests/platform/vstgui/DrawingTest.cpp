/*
 * Checks drawing by its visible result: each canvas test paints on a small white window and reads
 * pixels back, while state and ownership are checked through getters and reference counts. It
 * covers lines, rectangles, alpha, saved state, text, arcs, offscreen compositing and a context
 * built on a Core Graphics context. Coordinates run down from the top left, and a one-pixel
 * difference in the sample points often separates inside from outside.
 */
#include <vstgui/CDrawContext.h>
#include <vstgui/CFontDesc.h>
#include <vstgui/CGDrawContext.h>
#include <vstgui/CGraphicsPath.h>
#include <vstgui/COffscreenContext.h>

#include <carbon/QuickDraw.h>
#include <carbon/Window.h>

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// A white canvas and a draw context on it.
struct Canvas
{
    carbon::Window window;
    CDrawContext* context;

    Canvas(int16_t w, int16_t h) : window(0, 0, w, h)
    {
        cairo_t* cr = cairo_create(window.surface());
        context = new CDrawContext(cr);
        cairo_destroy(cr);
    }
    // Runs before the window member is destroyed, so the context is given up while its surface
    // still exists.
    ~Canvas() { context->forget(); }
    carbon::Pixel at(int x, int y)
    {
        context->endDraw();
        return window.pixel(x, y);
    }
};

bool isWhite(const carbon::Pixel& p)
{
    return p.red == 255 && p.green == 255 && p.blue == 255;
}

} // namespace

TEST(CDrawContext, EachLineToStrokesAtOnceInTheColourOfThatMoment)
{
    Canvas c(40, 10);
    // A line of width 2 centred on y 5 covers rows 4 and 5, which are the rows sampled below; row
    // 7 is clear of it.
    c.context->setLineWidth(2);
    c.context->moveTo(CPoint(0, 5));
    c.context->beginDraw(); // the pen survives it
    c.context->setFrameColor(CColor(255, 0, 0, 255));
    c.context->lineTo(CPoint(20, 5));
    // Changing the colour between the two segments must not recolour the first, which would happen
    // if both were gathered into one path and stroked at the end.
    c.context->setFrameColor(CColor(0, 0, 255, 255));
    c.context->lineTo(CPoint(40, 5));
    c.context->endDraw();
    EXPECT_EQ(c.at(10, 4).red, 255);
    EXPECT_EQ(c.at(10, 4).blue, 0);
    EXPECT_EQ(c.at(30, 5).blue, 255);
    EXPECT_EQ(c.at(30, 5).red, 0);
    EXPECT_TRUE(isWhite(c.at(10, 7)));
    EXPECT_EQ(c.context->getPenPosition(), CPoint(40, 5));
}

TEST(CDrawContext, ASegmentOfNoLengthDrawsNothing)
{
    Canvas c(10, 10);
    c.context->setLineWidth(4);
    c.context->setDrawMode(kAntiAliasing);
    c.context->moveTo(CPoint(5, 5));
    c.context->lineTo(CPoint(5, 5));
    // A dot of width 4 around y 5 would cover rows 3 to 6; the loop looks one row further on both
    // sides.
    for (int y = 2; y < 8; ++y) {
        EXPECT_TRUE(isWhite(c.at(5, y))) << "row " << y;
    }
}

TEST(CDrawContext, FilledAndStrokedRectKeepsItsOutlineInside)
{
    Canvas c(20, 20);
    c.context->setFillColor(CColor(0, 255, 0, 255));
    c.context->setFrameColor(kBlackCColor);
    // The rectangle spans columns 5 to 14. A one-pixel outline centred on the edge would spill
    // into column 4 or 15, so both neighbours are checked for white.
    c.context->drawRect(CRect(5, 5, 15, 15), kDrawFilledAndStroked);
    EXPECT_EQ(c.at(5, 5).green, 0);   // outline, inside the rectangle
    EXPECT_EQ(c.at(14, 10).green, 0); // right outline column is 14, not 15
    EXPECT_EQ(c.at(10, 10).green, 255);
    EXPECT_TRUE(isWhite(c.at(4, 10)));
    EXPECT_TRUE(isWhite(c.at(15, 10)));
}

TEST(CDrawContext, AlphaBlendsAndTransparentChangesNothing)
{
    Canvas c(10, 10);
    c.context->setFillColor(kTransparentCColor);
    c.context->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    EXPECT_TRUE(isWhite(c.at(3, 3)));
    c.context->setFillColor(CColor(0, 0, 0, 128));
    c.context->drawRect(CRect(0, 0, 10, 10), kDrawFilled);
    // Black at alpha 128 leaves 255 * (1 - 128 / 255) = 127 of the white; the tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(c.at(3, 3).red, 127, 1);
    EXPECT_EQ(c.at(3, 3).alpha, 255);
}

TEST(CDrawContext, SavedStateComesBackWithItsFontHeld)
{
    Canvas c(10, 10);
    auto* font = new CFontDesc("Verdana", 10, 0);
    c.context->setFont(font);
    c.context->saveState();
    EXPECT_EQ(font->getNbReference(), 3); // creator, current state, saved state
    // Drops the current state's reference, so the saved state must keep its own for restoreState
    // to hand back.
    c.context->setFont(nullptr);
    c.context->setLineWidth(5);
    c.context->translate(3, 0);
    c.context->restoreState();
    EXPECT_EQ(c.context->getFont(), font);
    EXPECT_EQ(c.context->getLineWidth(), 1);
    EXPECT_EQ(c.context->getClipRect().left, 0);
    // The saved state's reference has become the current one: creator and context remain.
    EXPECT_EQ(font->getNbReference(), 2);
    font->forget();
}

TEST(CDrawContext, TextFindsAFaceForVerdanaAndStaysInItsRectangle)
{
    Canvas c(60, 20);
    auto* font = new CFontDesc("Verdana", 10, 0);
    c.context->setFont(font);
    // The context now holds the font alone and must keep it alive through drawString.
    font->forget();
    c.context->setFontColor(CColor(10, 10, 10, 255));
    c.context->drawString("+6.00", CRect(0, 0, 30, 20));
    int dark = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (c.at(x, y).red < 128) {
                ++dark;
                EXPECT_LT(x, 30);
            }
        }
    }
    // Without this check, a canvas with no text at all would pass the bounds test in the loop.
    EXPECT_GT(dark, 10);
}

TEST(CGraphicsPath, ArcsRunClockwiseFromZeroAtTheRight)
{
    Canvas c(40, 40);
    CGraphicsPath* path = c.context->createGraphicsPath();
    ASSERT_NE(path, nullptr);
    // The knob's corona sweep: from 135 degrees clockwise over the top to 405.
    path->addArc(CRect(0, 0, 40, 40), 135, 405, true);
    // Angles grow clockwise from the right, so 90 degrees is the bottom. The sweep of 270 degrees
    // leaves 45 to 135 open around it. The circle touches the canvas edge, so about 2 of the 4
    // pixels of line width fall inside, which is why the samples lie 1 pixel from the edge.
    c.context->setLineWidth(4);
    c.context->drawGraphicsPath(path, kPathStroked);
    path->forget();
    EXPECT_FALSE(isWhite(c.at(20, 1))); // top: on the sweep
    EXPECT_FALSE(isWhite(c.at(1, 20))); // left: on the sweep
    EXPECT_TRUE(isWhite(c.at(20, 38))); // bottom: in the gap
}

TEST(COffscreenContext, StartsTransparentAndCompositesThroughTranslationAndClip)
{
    Canvas c(30, 10);
    c.context->setFillColor(CColor(255, 0, 0, 255));
    c.context->drawRect(CRect(0, 0, 30, 10), kDrawFilled);

    COffscreenContext* off = COffscreenContext::create(nullptr, 10, 10);
    off->beginDraw();
    off->setFillColor(CColor(0, 0, 255, 255));
    off->drawRect(CRect(0, 0, 5, 10), kDrawFilled); // left half opaque blue, rest untouched
    off->endDraw();
    c.context->saveState();
    c.context->translate(10, 0);
    // The clip is given in translated coordinates, so it covers window columns 10 to 17.
    c.context->clipRect(CRect(0, 0, 8, 10));
    // The image lands on columns 10 to 19, with its blue half on 10 to 14. Column 16 is therefore
    // inside the clip but in the transparent half, and would lose its red if the copy replaced
    // pixels instead of blending them.
    off->copyFrom(c.context, CRect(0, 0, 10, 10));
    c.context->restoreState();
    off->forget();

    EXPECT_EQ(c.at(9, 5).red, 255);   // left of the destination
    EXPECT_EQ(c.at(12, 5).blue, 255); // the blue half, moved by the translation
    EXPECT_EQ(c.at(12, 5).red, 0);
    EXPECT_EQ(c.at(16, 5).red, 255); // the transparent half shows the red beneath
    EXPECT_EQ(c.at(16, 5).blue, 0);
}

TEST(CGDrawContext, SavesTwoStatesHoldsTheContextAndDrawsInItsTransform)
{
    carbon::Window window(0, 0, 20, 20);
    CGContextRef cg = nullptr;
    QDBeginCGContext(window.port(), &cg);
    // Together the two calls map y to 20 - y, so y 0 lands on the top edge of a bitmap whose own
    // axis points up.
    CGContextScaleCTM(cg, 1, -1);
    CGContextTranslateCTM(cg, 0, -20); // y down, as the bridge leaves it
    // Taken as a baseline, so that states saved by the bridge itself do not affect the comparison.
    const int32_t depth = carbon::graphicsStateDepth(cg);

    auto* ctx = new CGDrawContext(cg, CRect(0, 0, 10, 20));
    EXPECT_EQ(carbon::graphicsStateDepth(cg), depth + 2);
    ctx->beginDraw();
    ctx->setFillColor(CColor(0, 0, 255, 255));
    ctx->saveState(); // left open: the end unwinds it before its own two restores
    ctx->drawRect(CRect(0, 0, 20, 2), kDrawFilled);
    ctx->endDraw();
    QDEndCGContext(window.port(), &cg);
    EXPECT_EQ(carbon::liveContextCount(), 1); // still held by ctx
    // Read after endDraw, so the drop of two below belongs to the final forget alone.
    const int32_t total = carbon::graphicsStateDepth();
    ctx->forget();
    EXPECT_EQ(carbon::liveContextCount(), 0);
    EXPECT_EQ(carbon::graphicsStateDepth(), total - 2);

    EXPECT_EQ(window.pixel(3, 0).blue, 255); // top row: y runs down
    EXPECT_EQ(window.pixel(3, 0).red, 0);
    // The fill reached to column 20, but the context was created with a rectangle ending at 10, so
    // column 15 stays white.
    EXPECT_EQ(window.pixel(15, 0).red, 255); // outside the clip rectangle
}
