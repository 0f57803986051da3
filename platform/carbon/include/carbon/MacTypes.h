// Stand-in for the Mac OS X Carbon value types (MacTypes.h, QuickDraw and the Window Manager)
// that the plug-in library and the editor bridge pass around: ports, windows, rectangles,
// points and events. Values only; the functions live in QuickDraw.h. No drawing library here.
#pragma once

#include <cstdint>

using OSStatus = int32_t;
using OSErr = int16_t;

enum : OSStatus {
    noErr = 0,
    paramErr = -50,
};

// QuickDraw point: vertical first, as on the original platform.
struct Point
{
    int16_t v = 0;
    int16_t h = 0;
};

// QuickDraw rectangle: signed 16-bit edges in the order top, left, bottom, right.
struct Rect
{
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};

// An event as the host hands it to a view. The plug-in reads only `where`, the pointer in
// port coordinates.
struct EventRecord
{
    uint16_t what = 0;
    uint32_t message = 0;
    uint32_t when = 0;
    Point where;
    uint16_t modifiers = 0;
};

// A drawing port. Opaque: made and owned by the window layer (one per window).
struct OpaqueGrafPtr;
using GrafPtr = OpaqueGrafPtr*;
using CGrafPtr = OpaqueGrafPtr*;

// A window. Opaque: made and owned by the window layer.
struct OpaqueWindowPtr;
using WindowRef = OpaqueWindowPtr*;
using WindowPtr = OpaqueWindowPtr*;
