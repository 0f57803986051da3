/*
 * Keeps the plug-in's editor open in a window the host owns and moves it through time.
 * Construction checks the size before it builds the window and hands over its port; the destructor
 * takes the port back. runFor repeats host idle, run loop and paintInvalid in that order, so what
 * a timer invalidates is drawn in the same step. Each painted rectangle also grows drawnBounds,
 * which takeDrawn hands out and restarts.
 */
#include "EditorSession.h"

#include "HostError.h"

#include <carbon/Timer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

void viewSize(const HostInstance& instance, int32_t& width, int32_t& height)
{
    const Rect view = instance.viewRect();
    width = view.right - view.left;
    height = view.bottom - view.top;
    if (width <= 0 || height <= 0) {
        throw HostError("the plug-in has no view to draw (" + std::to_string(width) + " x " +
                        std::to_string(height) + ")");
    }
}

void parseWindowSize(const std::string& text, int32_t& width, int32_t& height)
{
    int w = 0;
    int h = 0;
    char end = 0;
    // The %c is there to catch trailing text: "780x402" converts two items and passes, "780x402px"
    // converts three and "780" one, so both are refused.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0) {
        throw HostError("--window takes WIDTHxHEIGHT in pixels, such as 780x402, not '" + text +
                        "'");
    }
    width = w;
    height = h;
}

EditorSession::Size EditorSession::checkedSize(const HostInstance& instance, int32_t width,
                                               int32_t height)
{
    int32_t viewWidth = 0;
    int32_t viewHeight = 0;
    viewSize(instance, viewWidth, viewHeight);
    if (width < viewWidth || height < viewHeight || width > 4096 || height > 4096) {
        throw HostError("a window of " + std::to_string(width) + " x " + std::to_string(height) +
                        " cannot hold the plug-in's " + std::to_string(viewWidth) + " x " +
                        std::to_string(viewHeight) + " view (up to 4096 x 4096)");
    }
    // The checks above keep both sides between 1 and 4096, so the narrowing to int16_t loses
    // nothing.
    return {static_cast<int16_t>(width), static_cast<int16_t>(height)};
}

EditorSession::EditorSession(HostInstance& instance, int32_t width, int32_t height)
    : EditorSession(instance, checkedSize(instance, width, height))
{}

EditorSession::EditorSession(HostInstance& instance, Size size)
    : instance(instance), hostWindow(0, 0, size.width, size.height)
{
    instance.setViewPort(hostWindow.port());
}

EditorSession::~EditorSession()
{
    // An exception must not leave a destructor, so a HostError here becomes a line on standard
    // error and the window still goes.
    try {
        instance.setViewPort(nullptr);
    } catch (const HostError& error) {
        std::fprintf(stderr, "tessavine-host: %s\n", error.what());
    }
}

bool EditorSession::paintInvalid()
{
    double left, top, right, bottom;
    if (!hostWindow.getInvalidBounds(left, top, right, bottom)) {
        return false;
    }
    // QuickDraw rectangles are whole pixels: take every pixel the region touches.
    Rect update;
    // Bounds from 10.4 to 20.2 become 10 to 21; plain rounding would leave partly covered pixels
    // undrawn.
    update.left = static_cast<int16_t>(std::floor(left));
    update.top = static_cast<int16_t>(std::floor(top));
    update.right = static_cast<int16_t>(std::ceil(right));
    update.bottom = static_cast<int16_t>(std::ceil(bottom));
    // Valid before the drawing, not after: what the editor invalidates while it draws (a view
    // that changes as it is drawn) must stay for the next round.
    hostWindow.validate(update.left, update.top, update.right, update.bottom);
    instance.draw(update);
    if (anyDrawn) {
        // One box covers it all, gaps included: 0 to 10 and then 50 to 60 gives 0 to 60.
        drawnBounds.left = std::min(drawnBounds.left, update.left);
        drawnBounds.top = std::min(drawnBounds.top, update.top);
        drawnBounds.right = std::max(drawnBounds.right, update.right);
        drawnBounds.bottom = std::max(drawnBounds.bottom, update.bottom);
    } else {
        drawnBounds = update;
        anyDrawn = true;
    }
    return true;
}

void EditorSession::runFor(uint32_t ms)
{
    while (ms > 0) {
        // 25 ms runs as 10, 10 and 5, so the run loop moves on by exactly ms.
        const uint32_t step = std::min(ms, kStepMs);
        instance.idle();
        carbon::RunLoop::advance(step);
        paintInvalid();
        ms -= step;
    }
}

bool EditorSession::takeDrawn(Rect& drawn)
{
    if (!anyDrawn) {
        return false;
    }
    drawn = drawnBounds;
    anyDrawn = false;
    return true;
}
