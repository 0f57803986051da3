// Stand-in for the few Core Graphics calls the editor bridge makes on a window's graphics
// context. A context from QDBeginCGContext draws into the window's pixels with Core Graphics'
// base coordinates: one unit per pixel, origin at the bottom left of the window's content,
// y upwards. [UI thread] No call is thread-safe.
#pragma once

#include <cstdint>

using CGFloat = float;

struct CGContext;
using CGContextRef = CGContext*;

// Push and pop the graphics state (transform and clip). A restore without a save is refused
// with a message and changes nothing.
void CGContextSaveGState(CGContextRef c);
void CGContextRestoreGState(CGContextRef c);

// Post-multiply the current transform, as Core Graphics does: the new scale or translation
// applies to user coordinates before the transform that was current.
void CGContextScaleCTM(CGContextRef c, CGFloat sx, CGFloat sy);
void CGContextTranslateCTM(CGContextRef c, CGFloat tx, CGFloat ty);

// Keep and let go of a context; the context is freed when its last holder lets go.
// Retain answers its argument. Both accept null and then do nothing.
CGContextRef CGContextRetain(CGContextRef c);
void CGContextRelease(CGContextRef c);

namespace carbon {

// Test accessors, for checking that a caller leaves Core Graphics as it found it.

// Contexts made by QDBeginCGContext and not yet freed.
int32_t liveContextCount();

// Saves minus restores over every context ever made, freed ones included: a context freed
// with states still saved leaves them counted here.
int32_t graphicsStateDepth();

// The saved-state depth of one live context.
int32_t graphicsStateDepth(CGContextRef c);

} // namespace carbon
