// QuickDraw and Window Manager calls over our windows.
#include <carbon/CGCairo.h>
#include <carbon/QuickDraw.h>
#include <carbon/Window.h>

#include "CGContextMaker.h"
#include "Handles.h"

#include <cstdio>

namespace {

// Borrowed, not owned: a window's destructor calls forgetPort before it deletes its port.
GrafPtr currentPort = nullptr;

} // namespace

namespace carbon {

void forgetPort(GrafPtr port)
{
    // Another window's port stays current when this one goes away.
    if (currentPort == port) {
        currentPort = nullptr;
    }
}

} // namespace carbon

WindowRef GetWindowFromPort(CGrafPtr port)
{
    return port ? port->ref : nullptr;
}

CGrafPtr GetWindowPort(WindowRef window)
{
    return window ? window->port : nullptr;
}

void GetPort(GrafPtr* port)
{
    if (port) {
        *port = currentPort;
    }
}

void SetPort(GrafPtr port)
{
    currentPort = port;
}

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* bounds)
{
    // Both failure paths return before `bounds` is written, so the caller's rectangle keeps its
    // old values.
    if (window == nullptr || bounds == nullptr) {
        std::fprintf(stderr, "carbon stand-in: GetWindowBounds needs a window and a Rect\n");
        return paramErr;
    }
    if (region != kWindowContentRgn) {
        std::fprintf(stderr,
                     "carbon stand-in: GetWindowBounds knows only the content region (33), "
                     "not %u\n",
                     static_cast<unsigned>(region));
        return paramErr;
    }
    *bounds = window->window->contentBounds();
    return noErr;
}

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context)
{
    if (context == nullptr) {
        std::fprintf(stderr, "carbon stand-in: QDBeginCGContext needs somewhere to put it\n");
        return paramErr;
    }
    *context = nullptr;
    // `*context` has been cleared by now, so a failed begin leaves null rather than a stale
    // pointer, and a QDEndCGContext that follows is refused.
    if (port == nullptr) {
        std::fprintf(stderr, "carbon stand-in: QDBeginCGContext on a null port\n");
        return paramErr;
    }
    *context = carbon::makeWindowContext(*port->window);
    return noErr;
}

OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context)
{
    if (context == nullptr || *context == nullptr) {
        std::fprintf(stderr, "carbon stand-in: QDEndCGContext without a context\n");
        return paramErr;
    }
    // A mismatch is reported but does not stop the release, since returning here would leak the
    // context. A null port counts as a mismatch for a context that has a window.
    if (carbon::contextWindow(*context) != (port ? port->window : nullptr)) {
        std::fprintf(stderr, "carbon stand-in: QDEndCGContext on a port the context is not of\n");
    }
    // Drops one holder. If someone else retained the context it lives on, although the caller's
    // pointer is cleared.
    CGContextRelease(*context);
    *context = nullptr;
    return noErr;
}

OSStatus SyncCGContextOriginWithPort(CGContextRef, CGrafPtr)
{
    return noErr;
}
