// Stand-in for the QuickDraw and Window Manager calls the editor bridge makes on the host's
// window: the window behind a port, the current port, the content bounds and a Core Graphics
// context on a port. Windows and ports are those of carbon::Window (Window.h).
// [UI thread] No call is thread-safe.
#pragma once

#include <carbon/CoreGraphics.h>
#include <carbon/MacTypes.h>

using WindowRegionCode = uint16_t;

enum : WindowRegionCode {
    kWindowStructureRgn = 32,
    kWindowContentRgn = 33, // the only region this stand-in knows
};

// The window that owns a port; null for a null port.
WindowRef GetWindowFromPort(CGrafPtr port);

// The window's port; null for a null window.
CGrafPtr GetWindowPort(WindowRef window);

// The process-wide current port; null until a port is set.
void GetPort(GrafPtr* port);
void SetPort(GrafPtr port);

// The window's content bounds in global coordinates. Only kWindowContentRgn is known: any
// other code is refused with a message and paramErr.
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode region, Rect* bounds);

// A new Core Graphics context drawing into the port's window (see CoreGraphics.h for its
// coordinates). End it with QDEndCGContext, which lets go of it and clears *context.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context);
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context);

// Ports here never move their origin, so there is nothing to align: answers noErr.
OSStatus SyncCGContextOriginWithPort(CGContextRef context, CGrafPtr port);
