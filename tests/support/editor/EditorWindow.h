#pragma once

#include <vstgui/CFrame.h>
#include <vstgui/VSTGUITypes.h>

#include <carbon/Window.h>

#include <string>

namespace tessavine::test {

// A window of our own for editor tests, driven the way the host drives its window: input in
// window coordinates with the toolkit's button and modifier bits, idle, painting, and the
// pixels read back or written to a PNG. Either the harness makes a frame in the window
// (makeFrame), or the code under test does (an editor's open with systemWindow()).
// [test thread]
class EditorWindow
{
public:
    explicit EditorWindow(int16_t width = 780, int16_t height = 380);
    // Closes a frame made by makeFrame that is still open.
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    carbon::Window& window() { return win; }
    // The parent to hand to a CFrame or an editor's open.
    void* systemWindow() { return win.ref(); }

    // A frame of the given size in the window, owned here; close it with closeFrame.
    VSTGUI::CFrame* makeFrame(const VSTGUI::CRect& size,
                              VSTGUI::VSTGUIEditorInterface* editor = nullptr);
    VSTGUI::CFrame* frame() const { return ownFrame; }
    void closeFrame();

    VSTGUI::int32 press(double x, double y, VSTGUI::int32 buttons = VSTGUI::kLButton);
    VSTGUI::int32 move(double x, double y, VSTGUI::int32 buttons = 0);
    VSTGUI::int32 release(double x, double y, VSTGUI::int32 buttons = VSTGUI::kLButton);
    // A press and its release at one place; answers the press's result.
    VSTGUI::int32 click(double x, double y, VSTGUI::int32 buttons = VSTGUI::kLButton);
    bool wheel(double x, double y, float distance, VSTGUI::int32 buttons = 0);
    VSTGUI::int32 key(unsigned char virtualKey, unsigned char modifiers = 0,
                      VSTGUI::int32 character = 0);
    // The pointer leaves the window.
    void leave();

    // The own frame's idle (what is dirty becomes invalid), then a paint.
    void idle();
    // Moves the run loop's clock on (firing due timers, such as an editor's idle timer),
    // then paints.
    void advance(uint32_t ms);
    // Paints what is invalid.
    void paint();

    carbon::Pixel pixel(int x, int y) const { return win.pixel(x, y); }
    bool writePng(const std::string& path) const { return win.writePng(path); }

private:
    carbon::Window win;
    VSTGUI::CFrame* ownFrame = nullptr;
};

} // namespace tessavine::test
