/*
 * Exercises a carbon window from outside: tests mark regions invalid, call update, then read
 * single pixels back or look at what the content recorded. Invalid regions pile up until update,
 * which hands the content one paint call with their merged bounds and leaves nothing pending.
 * Mouse, wheel and key input goes straight through to the content, whose answer becomes the
 * window's. The window calls its content again when it is destroyed, so the content must live
 * longer than the window or be detached first.
 */
#include <carbon/Window.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records what the window hands its content, and paints its rectangle blue.
struct RecordingContent : carbon::WindowContent
{
    std::vector<std::string> log;
    // What the mouse methods return; a test sets a distinctive number here to prove that a result
    // came from the content.
    int32_t answer = 1;

    int32_t windowMouseDown(double x, double y, int32_t b) override
    {
        log.push_back("down " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                      std::to_string(b));
        return answer;
    }
    int32_t windowMouseMoved(double, double, int32_t) override { return answer; }
    int32_t windowMouseUp(double, double, int32_t) override { return answer; }
    bool windowWheel(double, double, float d, int32_t) override { return d > 0; }
    int32_t windowKeyDown(int32_t, int32_t key, int32_t) override { return key == 4 ? 1 : -1; }
    void windowMouseLeft() override { log.push_back("left"); }
    void windowClosed() override { log.push_back("closed"); }
    void windowPaint(cairo_t* cr, double l, double t, double r, double b) override
    {
        log.push_back("paint " + std::to_string(int(l)) + "," + std::to_string(int(t)) + "," +
                      std::to_string(int(r)) + "," + std::to_string(int(b)));
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_paint(cr); // the window's clip keeps this inside the rectangle
    }
};

} // namespace

TEST(Window, InvalidRegionsMergeAndPaintOnceInsideTheirClip)
{
    RecordingContent c; // outlives the window, which tells it when it goes
    carbon::Window w(0, 0, 40, 30);
    w.setContent(&c);
    EXPECT_FALSE(w.needsPaint());
    w.update();
    EXPECT_TRUE(c.log.empty());

    w.invalidate(2, 3, 5, 6);
    // The bounds come from the smallest left and top and the largest right and bottom: left min(2,
    // 10, 30) = 2, top min(3, 1, 25) = 1, right 40 and bottom 30 after the cut.
    w.invalidate(10, 1, 12, 4);
    w.invalidate(-5, 20, 0, 25);  // outside: ignored
    w.invalidate(30, 25, 60, 50); // cut to the window
    EXPECT_TRUE(w.needsPaint());
    double l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(w.getInvalidBounds(l, t, r, b));
    EXPECT_EQ(l, 2);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(r, 40);
    EXPECT_EQ(b, 30);
    w.update();
    EXPECT_FALSE(w.needsPaint());
    EXPECT_FALSE(w.getInvalidBounds(l, t, r, b));
    EXPECT_EQ(c.log, std::vector<std::string>{"paint 2,1,40,30"});
    EXPECT_EQ(w.pixel(2, 1).blue, 255);
    EXPECT_EQ(w.pixel(2, 1).red, 0);
    EXPECT_EQ(w.pixel(1, 1).red, 255); // still the white start
    EXPECT_EQ(w.pixel(1, 1).alpha, 255);
}

TEST(Window, HalfPixelRegionsGrowToWholePixelsAndPaintTheirEdgesFully)
{
    RecordingContent c;
    carbon::Window w(0, 0, 40, 30);
    w.setContent(&c);
    // Left and top round down, right and bottom round up: 8.5 becomes 8, 2.25 becomes 2, 12.5
    // becomes 13 and 5.5 becomes 6.
    w.invalidate(8.5, 2.25, 12.5, 5.5);
    double l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(w.getInvalidBounds(l, t, r, b));
    EXPECT_EQ(l, 8);
    EXPECT_EQ(t, 2);
    EXPECT_EQ(r, 13);
    EXPECT_EQ(b, 6);
    w.update();
    // Right and bottom are exclusive, so (12, 5) is the last pixel inside. A clip on the
    // fractional edge would mix blue with the white below and leave red above 0.
    for (const auto& [x, y] : {std::pair{8, 2}, {12, 5}}) {
        EXPECT_EQ(w.pixel(x, y).red, 0) << x << ", " << y << ": blended, not painted";
        EXPECT_EQ(w.pixel(x, y).blue, 255) << x << ", " << y;
    }
    EXPECT_EQ(w.pixel(7, 2).red, 255);
    EXPECT_EQ(w.pixel(13, 6).red, 255);
}

TEST(Window, ValidateClearsOnlyARegionItCovers)
{
    carbon::Window w(0, 0, 40, 30);
    w.invalidate(5, 5, 10, 10);
    // Starts at 6, so column 5 stays uncovered and the whole region remains invalid.
    w.validate(6, 5, 10, 10);
    EXPECT_TRUE(w.needsPaint());
    w.validate(0, 0, 40, 30);
    EXPECT_FALSE(w.needsPaint());
}

TEST(Window, InputReachesTheContentOrIsNotHandled)
{
    carbon::Window w(0, 0, 40, 30);
    EXPECT_EQ(w.mouseDown(1, 1, 2), 2);
    EXPECT_FALSE(w.wheel(1, 1, 1.0f, 0));
    EXPECT_EQ(w.keyDown(0, 4, 0), -1);
    RecordingContent c;
    c.answer = 3;
    // The content is declared after the window and dies before it, which is why the test detaches
    // it at the end.
    w.setContent(&c);
    // 0x12 is logged as 18, so the button argument arrives with all its bits.
    EXPECT_EQ(w.mouseDown(7, 8, 0x12), 3);
    EXPECT_EQ(w.keyDown(0, 4, 0), 1);
    EXPECT_TRUE(w.wheel(1, 1, 1.0f, 0));
    w.mouseLeft();
    EXPECT_EQ(c.log, (std::vector<std::string>{"down 7,8 18", "left"}));
    w.setContent(nullptr);
    EXPECT_EQ(w.mouseUp(1, 1, 2), 2);
}

TEST(Window, TellsItsContentWhenItGoes)
{
    RecordingContent c;
    {
        carbon::Window w(0, 0, 4, 4);
        w.setContent(&c);
    }
    EXPECT_EQ(c.log, std::vector<std::string>{"closed"});
}

TEST(Window, WritesItsPixelsToPng)
{
    carbon::Window w(0, 0, 8, 4);
    const std::string path = ::testing::TempDir() + "carbon_window_test.png";
    ASSERT_TRUE(w.writePng(path));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 8);
    EXPECT_EQ(cairo_image_surface_get_height(back), 4);
    cairo_surface_destroy(back);
    std::remove(path.c_str());
    EXPECT_FALSE(w.writePng("/nonexistent-dir/x.png"));
}
