#pragma once

#include "EditorSession.h"

#include <memory>
#include <string>

// The plug-in window on the screen: an X11 window showing the pixels of the session's host
// window, with the X input turned into the plug-in's mouse, wheel and key calls (WindowEvents:
// Shift, Control, Alt as Option, Super as Command). Exposes show what the editor drew;
// what it draws later is shown as it is drawn. [main thread]
class LiveWindow
{
public:
    // Opens a window of the session window's size on the display of $DISPLAY. Throws
    // HostError when there is no display.
    LiveWindow(EditorSession& session, const std::string& title);
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    // Waits up to `timeoutMs` for input, hands all that came to the editor and shows what the
    // session has drawn. Answers false once the window was closed (or Escape pressed).
    bool handleEvents(int timeoutMs);

private:
    struct X;
    EditorSession& session;
    std::unique_ptr<X> x;
};
