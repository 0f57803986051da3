// Our window of the Carbon stand-in: port, pixels, invalid region and input routing.
#include <carbon/Window.h>

#include "Handles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace carbon {

// Negative sizes become 0. The surface is created from the clamped members, which relies on
// contentWidth and contentHeight being declared before `pixels`, because members are initialised
// in declaration order.
Window::Window(int16_t left, int16_t top, int16_t width, int16_t height)
    : contentLeft(left), contentTop(top), contentWidth(std::max<int16_t>(width, 0)),
      contentHeight(std::max<int16_t>(height, 0)),
      pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, contentWidth, contentHeight))
{
    // The two records point at each other, so the window record is made with a null port first and
    // completed once the port exists.
    auto* windowRef = new OpaqueWindowPtr{this, nullptr};
    windowRef->port = new OpaqueGrafPtr{this, windowRef};
    refRecord = windowRef;

    // A new ARGB32 surface starts fully transparent, so white is painted over it.
    cairo_t* cr = cairo_create(pixels);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Window::~Window()
{
    // The content hears of the closing while the port and pixels still exist, so windowClosed can
    // still reach them.
    if (content) {
        content->windowClosed();
    }
    // Must come before the delete, or the current port could be left pointing at freed memory.
    forgetPort(refRecord->port);
    delete refRecord->port;
    delete refRecord;
    cairo_surface_destroy(pixels);
}

WindowRef Window::ref()
{
    return refRecord;
}

CGrafPtr Window::port()
{
    return refRecord->port;
}

Rect Window::contentBounds() const
{
    Rect r;
    r.top = contentTop;
    r.left = contentLeft;
    r.bottom = static_cast<int16_t>(contentTop + contentHeight);
    r.right = static_cast<int16_t>(contentLeft + contentWidth);
    return r;
}

Pixel Window::pixel(int x, int y) const
{
    // A point outside the window answers an all-zero pixel.
    if (x < 0 || y < 0 || x >= contentWidth || y >= contentHeight) {
        std::fprintf(stderr, "carbon stand-in: pixel (%d, %d) lies outside the %dx%d window\n", x,
                     y, contentWidth, contentHeight);
        return {};
    }
    // Lets cairo finish pending drawing before the bytes are read directly.
    cairo_surface_flush(pixels);
    // The stride is in bytes and may be larger than four times the width, so the row is found
    // through a byte pointer before 32-bit pixels are indexed.
    const unsigned char* row =
        cairo_image_surface_get_data(pixels) + y * cairo_image_surface_get_stride(pixels);
    // ARGB32 pixels are 32-bit words in the machine's own byte order, so shifts find alpha in the
    // top bits on every machine.
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    Pixel p;
    p.alpha = static_cast<uint8_t>(argb >> 24);
    // Undo the premultiplication, rounding to the nearest byte.
    auto channel = [&p](uint32_t c) {
        // With alpha 128 and a stored 64, (64 * 255 + 64) / 128 gives 128. Alpha 0 is answered
        // apart because it would divide by zero.
        return p.alpha == 0 ? uint8_t{0} : static_cast<uint8_t>((c * 255 + p.alpha / 2) / p.alpha);
    };
    p.red = channel((argb >> 16) & 0xff);
    p.green = channel((argb >> 8) & 0xff);
    p.blue = channel(argb & 0xff);
    return p;
}

bool Window::writePng(const std::string& path) const
{
    cairo_status_t status = cairo_surface_write_to_png(pixels, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "carbon stand-in: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

void Window::invalidate(double left, double top, double right, double bottom)
{
    // Outward to whole pixels: a paint clipped to a half pixel would blend the new pixels
    // with the old at that edge and leave a ghost of what was there.
    left = std::max(std::floor(left), 0.0);
    top = std::max(std::floor(top), 0.0);
    right = std::min(std::ceil(right), static_cast<double>(contentWidth));
    bottom = std::min(std::ceil(bottom), static_cast<double>(contentHeight));
    // Nothing is left after clipping when the rectangle is empty or lies outside the window. The
    // negated form also turns away NaN edges, as comparisons with NaN are false.
    if (!(left < right && top < bottom)) {
        return;
    }
    if (!invalid) {
        invalidLeft = left;
        invalidTop = top;
        invalidRight = right;
        invalidBottom = bottom;
        invalid = true;
        return;
    }
    // The union is one bounding box: 10..20 joined with 50..60 becomes 10..60, so the gap between
    // them is repainted too.
    invalidLeft = std::min(invalidLeft, left);
    invalidTop = std::min(invalidTop, top);
    invalidRight = std::max(invalidRight, right);
    invalidBottom = std::max(invalidBottom, bottom);
}

void Window::validate(double left, double top, double right, double bottom)
{
    // A rectangle that covers just part of the region changes nothing, since what remained might
    // not be a single rectangle.
    if (invalid && left <= invalidLeft && top <= invalidTop && right >= invalidRight &&
        bottom >= invalidBottom) {
        invalid = false;
    }
}

bool Window::getInvalidBounds(double& left, double& top, double& right, double& bottom) const
{
    if (!invalid) {
        return false;
    }
    left = invalidLeft;
    top = invalidTop;
    right = invalidRight;
    bottom = invalidBottom;
    return true;
}

void Window::update()
{
    if (!invalid) {
        return;
    }
    // Cleared first: painting may invalidate again, and that must survive for the next update.
    invalid = false;
    // Without content the region is dropped all the same and the pixels stay as they were.
    if (content == nullptr) {
        return;
    }
    // An invalidate from inside windowPaint finds `invalid` false and starts a new rectangle in
    // the members instead of growing this one.
    const double left = invalidLeft;
    const double top = invalidTop;
    const double right = invalidRight;
    const double bottom = invalidBottom;
    cairo_t* cr = cairo_create(pixels);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    // The clip keeps whatever the content draws inside the region, so pixels around it are
    // untouched.
    cairo_clip(cr);
    content->windowPaint(cr, left, top, right, bottom);
    cairo_destroy(cr);
    cairo_surface_flush(pixels);
}

// Coordinates are passed on without a bounds check, here and in the other pointer calls, so a drag
// that leaves the window can still reach the content.
int32_t Window::mouseDown(double x, double y, int32_t buttons)
{
    return content ? content->windowMouseDown(x, y, buttons) : 2;
}

int32_t Window::mouseMoved(double x, double y, int32_t buttons)
{
    return content ? content->windowMouseMoved(x, y, buttons) : 2;
}

int32_t Window::mouseUp(double x, double y, int32_t buttons)
{
    return content ? content->windowMouseUp(x, y, buttons) : 2;
}

bool Window::wheel(double x, double y, float distance, int32_t buttons)
{
    return content ? content->windowWheel(x, y, distance, buttons) : false;
}

int32_t Window::keyDown(int32_t character, int32_t virtualKey, int32_t modifiers)
{
    return content ? content->windowKeyDown(character, virtualKey, modifiers) : -1;
}

void Window::mouseLeft()
{
    if (content) {
        content->windowMouseLeft();
    }
}

Window* Window::fromPort(CGrafPtr port)
{
    return port ? port->window : nullptr;
}

Window* Window::fromRef(WindowRef ref)
{
    return ref ? ref->window : nullptr;
}

} // namespace carbon
