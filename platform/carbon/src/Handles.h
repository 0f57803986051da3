// The opaque window and port records behind WindowRef and CGrafPtr.
#pragma once

#include <carbon/MacTypes.h>

namespace carbon {
class Window;
}

struct OpaqueWindowPtr
{
    carbon::Window* window;
    OpaqueGrafPtr* port;
};

struct OpaqueGrafPtr
{
    carbon::Window* window;
    OpaqueWindowPtr* ref;
};

namespace carbon {

// Called by a window that goes away, so that the current port never dangles.
void forgetPort(GrafPtr port);

} // namespace carbon
