#pragma once

#include "HostInstance.h"

#include <carbon/Window.h>

#include <cstdint>
#include <string>

// The plug-in's editor open in a host window, as a workstation shows it: the window's port
// handed to the plug-in, what the editor invalidates drawn through the plug-in's draw road as
// it comes (one update rectangle at a time), and the process's run loop moved on between host
// idles, so the editor's own timer fires. [main thread]
class EditorSession
{
public:
    // A window of width x height content pixels, at least the plug-in's view in both; opens
    // the editor in it. Throws HostError for a smaller window or a plug-in without a view.
    EditorSession(HostInstance& instance, int32_t width, int32_t height);
    // Closes the editor (a null port) before the window goes.
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    carbon::Window& window() { return hostWindow; }
    HostInstance& plugIn() { return instance; }

    // Draws the invalid region, widened to whole pixels, through the draw road. Answers false
    // when nothing was invalid.
    bool paintInvalid();
    // Host idle, run loop and painting for `ms` milliseconds, in steps of at most kStepMs:
    // each a host idle, the run loop moved on, the invalid region drawn.
    void runFor(uint32_t ms);
    // The bounds of everything drawn since the last call; false when nothing was. For a
    // window system that shows the window's pixels elsewhere.
    bool takeDrawn(Rect& drawn);

    static constexpr uint32_t kStepMs = 10;

private:
    struct Size
    {
        int16_t width, height;
    };
    static Size checkedSize(const HostInstance& instance, int32_t width, int32_t height);
    EditorSession(HostInstance& instance, Size size);

    HostInstance& instance;
    carbon::Window hostWindow;
    bool anyDrawn = false;
    Rect drawnBounds{};
};

// The plug-in's view size, checked: throws HostError for an empty view.
void viewSize(const HostInstance& instance, int32_t& width, int32_t& height);

// "WIDTHxHEIGHT", as --window takes it. Throws HostError for other text.
void parseWindowSize(const std::string& text, int32_t& width, int32_t& height);
