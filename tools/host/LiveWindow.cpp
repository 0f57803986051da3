/*
 * Shows an editor session in an X11 window and feeds X input back to it. The constructor wraps the
 * session window's own pixels in an X image, so the session must outlive this object. handleEvents
 * waits for input, passes events to the session, then copies to the screen what the session has
 * drawn since the last call. Escape or the window manager's close button clears open, and from
 * then on the answer is false. Host idles and timers are left to the session's runFor, which is
 * not called here.
 */
#include "LiveWindow.h"

#include "HostError.h"
#include "WindowEvents.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cstdlib>

struct LiveWindow::X
{
    Display* display = nullptr;
    ::Window window = 0;
    Atom deleteWindow = 0;
    // The session window's pixels as an X image (not a copy): cairo's ARGB32 is the 24-bit
    // TrueColor pixel of a little-endian display, 32 bits per pixel.
    XImage* image = nullptr;
    bool buttonDown = false;
    bool open = true;
};

namespace {

Modifiers modifiersOf(unsigned int state)
{
    Modifiers held;
    held.shift = (state & ShiftMask) != 0;
    held.control = (state & ControlMask) != 0;
    // Mod1 is usually the Alt key and Mod4 the Super key, which take the parts of Option and
    // Command.
    held.option = (state & Mod1Mask) != 0;
    held.command = (state & Mod4Mask) != 0;
    return held;
}

} // namespace

LiveWindow::LiveWindow(EditorSession& session, const std::string& title)
    : session(session), x(std::make_unique<X>())
{
    const char* name = std::getenv("DISPLAY");
    x->display = XOpenDisplay(nullptr);
    if (x->display == nullptr) {
        throw HostError(std::string("cannot open the X display ") +
                        (name && *name ? std::string("'") + name + "'" : "(DISPLAY is not set)") +
                        " for the plug-in window");
    }
    const int width = session.window().width();
    const int height = session.window().height();
    const int screen = DefaultScreen(x->display);
    x->window = XCreateSimpleWindow(x->display, RootWindow(x->display, screen), 0, 0,
                                    unsigned(width), unsigned(height), 0,
                                    BlackPixel(x->display, screen), BlackPixel(x->display, screen));
    XStoreName(x->display, x->window, title.c_str());
    // The editor has one size.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(x->display, x->window, hints);
    XFree(hints);
    x->deleteWindow = XInternAtom(x->display, "WM_DELETE_WINDOW", False);
    // With this protocol a close request arrives as a ClientMessage; without it a window manager
    // would typically cut the connection, and Xlib ends the process on that.
    XSetWMProtocols(x->display, x->window, &x->deleteWindow, 1);
    XSelectInput(x->display, x->window,
                 ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                     KeyPressMask | LeaveWindowMask | StructureNotifyMask);
    Visual* visual = DefaultVisual(x->display, screen);
    // XPutImage converts no colours, so the screen's pixels must have the very layout cairo
    // writes: red, green and blue from the top byte of the low 24 bits down.
    if (DefaultDepth(x->display, screen) < 24 || visual->c_class != TrueColor ||
        visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
        // The destructor does not run when a constructor throws, so the display is closed here;
        // that also destroys the window.
        XCloseDisplay(x->display);
        throw HostError("the X display has no 24-bit TrueColor screen for the plug-in window");
    }
    cairo_surface_t* pixels = session.window().surface();
    x->image =
        XCreateImage(x->display, visual, unsigned(DefaultDepth(x->display, screen)), ZPixmap, 0,
                     reinterpret_cast<char*>(cairo_image_surface_get_data(pixels)), unsigned(width),
                     unsigned(height), 32, cairo_image_surface_get_stride(pixels));
    XMapWindow(x->display, x->window);
    XFlush(x->display);
}

LiveWindow::~LiveWindow()
{
    // XDestroyImage would free the data along with the structure.
    x->image->data = nullptr; // the session's window owns the pixels
    XDestroyImage(x->image);
    XDestroyWindow(x->display, x->window);
    XCloseDisplay(x->display);
}

bool LiveWindow::handleEvents(int timeoutMs)
{
    pollfd wait{ConnectionNumber(x->display), POLLIN, 0};
    // Xlib may have read events off the socket already, and poll would not see those, so it waits
    // only with an empty queue. Its result is not needed: the loop asks XPending again.
    if (XPending(x->display) == 0) {
        poll(&wait, 1, timeoutMs);
    }
    const auto show = [this](int left, int top, int right, int bottom) {
        // Cairo must finish what it holds back before X reads the memory. right and bottom are
        // exclusive: 10 to 15 copies 5 pixels.
        cairo_surface_flush(session.window().surface());
        XPutImage(x->display, x->window, DefaultGC(x->display, DefaultScreen(x->display)), x->image,
                  left, top, left, top, unsigned(right - left), unsigned(bottom - top));
    };
    while (x->open && XPending(x->display) > 0) {
        XEvent event;
        XNextEvent(x->display, &event);
        switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            show(e.x, e.y, e.x + e.width, e.y + e.height);
            break;
        }
        case MotionNotify: {
            const XMotionEvent& e = event.xmotion;
            if (x->buttonDown) {
                pointerDragTo(session, e.x, e.y, modifiersOf(e.state));
            } else {
                pointerMove(session, e.x, e.y, modifiersOf(e.state));
            }
            break;
        }
        case ButtonPress: {
            const XButtonEvent& e = event.xbutton;
            if (e.button == Button1) {
                x->buttonDown = true;
                // The press may come where no motion was reported, so the pointer is moved there
                // first.
                pointerMove(session, e.x, e.y, modifiersOf(e.state));
                pointerPress(session, e.x, e.y, modifiersOf(e.state));
            } else if (e.button == Button4 || e.button == Button5) {
                // X reports a wheel notch as a press and release of button 4 or 5; only the press
                // counts, since the release branch looks at Button1.
                wheelTurn(session, e.x, e.y, e.button == Button4 ? 1.0f : -1.0f,
                          modifiersOf(e.state));
            }
            break;
        }
        case ButtonRelease: {
            const XButtonEvent& e = event.xbutton;
            // A release whose press did not arrive here is dropped, so the session gets no release
            // without a press.
            if (e.button == Button1 && x->buttonDown) {
                x->buttonDown = false;
                pointerRelease(session, e.x, e.y, modifiersOf(e.state));
            }
            break;
        }
        case KeyPress: {
            char text[8] = {};
            KeySym symbol = NoSymbol;
            const int length = XLookupString(&event.xkey, text, sizeof text - 1, &symbol, nullptr);
            const Modifiers held = modifiersOf(event.xkey.state);
            if (symbol == XK_Escape) {
                x->open = false;
            } else if (symbol == XK_Left || symbol == XK_Right || symbol == XK_Up ||
                       symbol == XK_Down || symbol == XK_Return) {
                const char* name = symbol == XK_Left    ? "left"
                                   : symbol == XK_Right ? "right"
                                   : symbol == XK_Up    ? "up"
                                   : symbol == XK_Down  ? "down"
                                                        : "return";
                keyPress(session, keyNamed(name), held);
            } else if (length == 1 && text[0] > ' ' && text[0] < 0x7f) {
                // Space and control codes fall outside this range and are not passed on.
                keyPress(session, keyNamed(std::string(1, text[0])), held);
            }
            break;
        }
        case LeaveNotify:
            // X keeps sending motion to this window while the button is held, so a drag past the
            // edge goes on.
            if (!x->buttonDown) {
                session.window().mouseLeft();
            }
            break;
        case ClientMessage:
            if (Atom(event.xclient.data.l[0]) == x->deleteWindow) {
                x->open = false;
            }
            break;
        default:
            break;
        }
    }
    Rect drawn;
    if (session.takeDrawn(drawn)) {
        show(drawn.left, drawn.top, drawn.right, drawn.bottom);
    }
    XFlush(x->display);
    return x->open;
}
