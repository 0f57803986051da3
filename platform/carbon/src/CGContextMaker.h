// Making Core Graphics contexts on our windows (for QDBeginCGContext).
#pragma once

#include <carbon/CoreGraphics.h>

namespace carbon {

class Window;

// A new context (one holder) drawing into the window, y up from the content's bottom left.
CGContextRef makeWindowContext(Window& window);

// The window a context draws into.
Window* contextWindow(CGContextRef c);

} // namespace carbon
