// Our own window for the Carbon stand-in: what the host's plug-in window is on the original
// platform. It owns a port, a pixel surface (a cairo image surface the size of its content)
// and an invalid region, and passes input to the view that fills it (its content, in practice
// the toolkit's frame). Tests and the test host drive it: they send it input, let it paint
// and read its pixels.
#pragma once

#include <carbon/MacTypes.h>

#include <cairo.h>

#include <cstdint>
#include <string>

namespace carbon {

// The view that fills a window's content. Coordinates are content pixels, origin top left,
// y downwards. Button states and key modifiers are the toolkit's bits, passed through as given.
// [UI thread]
class WindowContent
{
public:
    virtual ~WindowContent() = default;

    // Mouse results are the toolkit's: 1 handled, 2 not handled, 3 handled without moves.
    virtual int32_t windowMouseDown(double x, double y, int32_t buttons) = 0;
    virtual int32_t windowMouseMoved(double x, double y, int32_t buttons) = 0;
    virtual int32_t windowMouseUp(double x, double y, int32_t buttons) = 0;
    virtual bool windowWheel(double x, double y, float distance, int32_t buttons) = 0;
    // Answers 1 handled, -1 not handled.
    virtual int32_t windowKeyDown(int32_t character, int32_t virtualKey, int32_t modifiers) = 0;
    // The pointer left the window.
    virtual void windowMouseLeft() = 0;
    // Paint the rectangle (left, top, right, bottom) onto cr, which is clipped to it.
    virtual void windowPaint(cairo_t* cr, double left, double top, double right, double bottom) = 0;
    // The window is going away; the content must not use it any more.
    virtual void windowClosed() = 0;
};

// An unpremultiplied pixel of the window, for tests.
struct Pixel
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 0;
};

// [UI thread] A window with content bounds (left, top) .. (left + width, top + height) in
// global coordinates. Its pixels start opaque white.
class Window
{
public:
    Window(int16_t left, int16_t top, int16_t width, int16_t height);
    // Tells its content (windowClosed) first.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    WindowRef ref();
    CGrafPtr port();
    int16_t width() const { return contentWidth; }
    int16_t height() const { return contentHeight; }
    Rect contentBounds() const;

    // The window's pixels (ARGB32, premultiplied). Valid while the window lives.
    cairo_surface_t* surface() const { return pixels; }
    Pixel pixel(int x, int y) const;
    // Writes the content to a PNG file; false (with a message) when that fails.
    bool writePng(const std::string& path) const;

    // The view that fills the window; null detaches. Not owned.
    void setContent(WindowContent* view) { content = view; }
    WindowContent* getContent() const { return content; }

    // The invalid region, kept as one bounding rectangle in content coordinates, rounded
    // outward to whole pixels.
    void invalidate(double left, double top, double right, double bottom);
    // Marks the rectangle valid again; clears the region when the rectangle covers it.
    void validate(double left, double top, double right, double bottom);
    bool needsPaint() const { return invalid; }
    // The invalid region's bounds; false (and nothing written) when all is valid.
    bool getInvalidBounds(double& left, double& top, double& right, double& bottom) const;
    // Has the content paint the invalid region, then clears it. Does nothing when valid.
    void update();

    // Input, handed to the content as it comes (nothing when there is none). The results are
    // the content's; 2, false and -1 without content.
    int32_t mouseDown(double x, double y, int32_t buttons);
    int32_t mouseMoved(double x, double y, int32_t buttons);
    int32_t mouseUp(double x, double y, int32_t buttons);
    bool wheel(double x, double y, float distance, int32_t buttons);
    int32_t keyDown(int32_t character, int32_t virtualKey, int32_t modifiers);
    void mouseLeft();

    // The window behind a port or a window reference; null for null.
    static Window* fromPort(CGrafPtr port);
    static Window* fromRef(WindowRef ref);

private:
    int16_t contentLeft;
    int16_t contentTop;
    int16_t contentWidth;
    int16_t contentHeight;
    cairo_surface_t* pixels;
    OpaqueWindowPtr* refRecord = nullptr;
    WindowContent* content = nullptr;
    bool invalid = false;
    double invalidLeft = 0;
    double invalidTop = 0;
    double invalidRight = 0;
    double invalidBottom = 0;
};

} // namespace carbon
