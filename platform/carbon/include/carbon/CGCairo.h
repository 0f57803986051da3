// Our own link from the Core Graphics stand-in to cairo, for the drawing layer built on it
// (the toolkit's CG draw context) and for tests. Not part of the Mac API.
#pragma once

#include <carbon/CoreGraphics.h>

#include <cairo.h>

namespace carbon {

// The cairo context behind a Core Graphics context; valid while the context lives. Drawing
// through it uses the context's current transform and clip.
cairo_t* cairoContext(CGContextRef c);

} // namespace carbon
