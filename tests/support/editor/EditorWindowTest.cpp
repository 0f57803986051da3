/*
 * Drives a small frame with one button through the test window: the images are generated, pixels
 * are read before and after a click, and the final picture goes to a PNG that is read back for its
 * size.
 */
#include "EditorWindow.h"
#include "ResourceFolder.h"

#include <vstgui/vstgui.h>

#include <gtest/gtest.h>

#include <cstdio>

using namespace VSTGUI;

namespace {

struct Counter : CControlListener
{
    int changes = 0;
    void valueChanged(CControl*) override { ++changes; }
};

} // namespace

TEST(EditorWindow, RendersASmallFrameToPngAndDrivesItWithEvents)
{
    tessavine::test::ResourceFolder resources;
    // The largest x, 119, gives red 238, which still fits in uint8_t.
    resources.writePng("back.png", 120, 60,
                       [](int x, int) { return CColor(static_cast<uint8_t>(x * 2), 40, 40, 255); });
    resources.writeStrip("button.png", 30, 10, {CColor(0, 0, 0, 255), CColor(255, 255, 0, 255)});

    tessavine::test::EditorWindow window(120, 60);
    CFrame* frame = window.makeFrame(CRect(0, 0, 120, 60));
    auto* back = new CBitmap(CResourceDescription("back.png"));
    frame->setBackground(back);
    // The frame keeps its own reference, so the one from new is given up here, as is the button
    // image's below.
    back->forget();
    Counter counter;
    auto* image = new CBitmap(CResourceDescription("button.png"));
    auto* button = new CMovieButton(CRect(10, 10, 40, 20), &counter, 1, image);
    image->forget();
    frame->addView(button);
    window.paint();
    EXPECT_EQ(window.pixel(60, 50).red, 120); // the background at x 60
    // Green tells the sub-images apart: 0 in the first, 255 in the second.
    EXPECT_EQ(window.pixel(20, 15).green, 0);

    window.move(20, 15, kShift);
    EXPECT_EQ(window.click(20, 15), kMouseEventHandled);
    EXPECT_EQ(counter.changes, 1);
    // The button handles neither the wheel nor Return; false and -1 report that.
    EXPECT_FALSE(window.wheel(20, 15, 1.0f));
    EXPECT_EQ(window.key(VKEY_RETURN), -1);
    // The pixel check needs this first: the frame's idle invalidates the button, and the paint
    // then draws its new sub-image.
    window.idle();
    EXPECT_EQ(window.pixel(20, 15).green, 255);

    const std::string path = ::testing::TempDir() + "editor_window_test.png";
    ASSERT_TRUE(window.writePng(path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 120);
    EXPECT_EQ(cairo_image_surface_get_height(png), 60);
    cairo_surface_destroy(png);
    std::remove(path.c_str());
}
