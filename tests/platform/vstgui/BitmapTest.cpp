/*
 * Draws bitmaps loaded from generated PNG files into a small window and reads single pixels back.
 * The fixture writes a strip of three stacked 10 x 10 colours and opens a draw context on the
 * window's surface before each test; the tests then pick a sub-image by the source offset they
 * pass to draw.
 */
#include <vstgui/CBitmap.h>
#include <vstgui/CDrawContext.h>

#include <carbon/Window.h>

#include <ResourceFolder.h>

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

const CColor red(255, 0, 0, 255);
const CColor green(0, 255, 0, 255);
const CColor blue(0, 0, 255, 255);

struct BitmapDraw : ::testing::Test
{
    tessavine::test::ResourceFolder resources;
    carbon::Window window{0, 0, 20, 40};
    CDrawContext* context = nullptr;

    void SetUp() override
    {
        resources.writeStrip("strip.png", 10, 10, {red, green, blue});
        cairo_t* cr = cairo_create(window.surface());
        context = new CDrawContext(cr);
        // The draw context has to hold its own reference by now, because it goes on drawing after
        // this one is dropped.
        cairo_destroy(cr);
    }
    void TearDown() override { context->forget(); }
    carbon::Pixel at(int x, int y)
    {
        // Drawing is ended before the read, so a test may ask for a pixel straight after a draw
        // call.
        context->endDraw();
        return window.pixel(x, y);
    }
};

} // namespace

TEST_F(BitmapDraw, ShowsExactlyTheSubImageAtTheOffset)
{
    auto* strip = new CBitmap(CResourceDescription("strip.png"));
    EXPECT_EQ(strip->getWidth(), 10);
    EXPECT_EQ(strip->getHeight(), 30);
    // Source offset y 10 is where the green tile starts; the destination covers columns and rows 5
    // to 14.
    strip->draw(context, CRect(5, 5, 15, 15), CPoint(0, 10));
    EXPECT_EQ(at(5, 5).green, 255);
    EXPECT_EQ(at(14, 14).green, 255);
    EXPECT_EQ(at(14, 15).blue, 255); // below dest: untouched white
    EXPECT_EQ(at(14, 15).red, 255);
    EXPECT_EQ(at(4, 5).green, 255); // left of dest: white
    EXPECT_EQ(at(4, 5).red, 255);
    strip->forget();
}

TEST_F(BitmapDraw, HalfPixelPlacesStayCrispAndNothingShowsBeyondTheImage)
{
    auto* strip = new CBitmap(CResourceDescription("strip.png"));
    // The second sub-image starting at source y 17.5 lands half green, half blue; dest
    // reaches 10 pixels past the image's right edge.
    strip->draw(context, CRect(0, 0, 20, 10), CPoint(0, 17.5));
    // Whichever way 17.5 is rounded, row 1 reads source row 18 or 19, which is green, and row 8
    // reads 25 or 26, which is blue.
    const carbon::Pixel g = at(3, 1);
    EXPECT_EQ(g.green, 255);
    EXPECT_EQ(g.blue, 0); // not a blend of the two sub-images
    const carbon::Pixel b = at(3, 8);
    EXPECT_EQ(b.blue, 255);
    EXPECT_EQ(b.green, 0);
    const carbon::Pixel beyond = at(15, 5);
    EXPECT_EQ(beyond.red, 255);
    EXPECT_EQ(beyond.green, 255); // still white
    strip->forget();
}

TEST_F(BitmapDraw, AlphaMultipliesTheImagesOwnAlpha)
{
    resources.writePng("faint.png", 4, 4, [](int, int) { return CColor(0, 0, 0, 128); });
    auto* faint = new CBitmap(CResourceDescription("faint.png"));
    // The two alphas multiply to 128 / 255 * 0.5, about 0.25, which leaves 255 * 0.75 = 191 of the
    // white.
    faint->draw(context, CRect(0, 0, 4, 4), CPoint(0, 0), 0.5f);
    EXPECT_NEAR(at(1, 1).red, 191, 2); // white under 25 % black
    faint->forget();
}

TEST_F(BitmapDraw, AMissingFileGivesAnEmptyBitmapThatDrawsNothing)
{
    ::testing::internal::CaptureStderr();
    auto* missing = new CBitmap(CResourceDescription("Strip.png")); // names are case-sensitive
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Strip.png"), std::string::npos);
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(missing->getWidth(), 0);
    EXPECT_EQ(missing->getHeight(), 0);
    missing->draw(context, CRect(0, 0, 20, 40));
    EXPECT_EQ(at(10, 10).green, 255);
    EXPECT_EQ(at(10, 10).blue, 255);
    missing->forget();
}
