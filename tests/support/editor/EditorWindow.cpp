/*
 * Passes a test's pointer, key and time events on to a carbon window and paints it. The input
 * methods do not call paint() themselves; idle() and advance() do so after their own work.
 */
#include "EditorWindow.h"

#include <carbon/Timer.h>

namespace tessavine::test {

EditorWindow::EditorWindow(int16_t width, int16_t height) : win(0, 0, width, height) {}

EditorWindow::~EditorWindow()
{
    // The frame has to close while win still exists; members are destroyed after this body.
    closeFrame();
}

VSTGUI::CFrame* EditorWindow::makeFrame(const VSTGUI::CRect& size,
                                        VSTGUI::VSTGUIEditorInterface* editor)
{
    // An earlier frame is closed first, so a pointer from a previous call must not be used again.
    closeFrame();
    ownFrame = new VSTGUI::CFrame(size, win.ref(), editor);
    return ownFrame;
}

void EditorWindow::closeFrame()
{
    // The check and the reset let a test close early and the destructor call this again.
    if (ownFrame) {
        ownFrame->close();
        ownFrame = nullptr;
    }
}

VSTGUI::int32 EditorWindow::press(double x, double y, VSTGUI::int32 buttons)
{
    return win.mouseDown(x, y, buttons);
}

VSTGUI::int32 EditorWindow::move(double x, double y, VSTGUI::int32 buttons)
{
    return win.mouseMoved(x, y, buttons);
}

VSTGUI::int32 EditorWindow::release(double x, double y, VSTGUI::int32 buttons)
{
    return win.mouseUp(x, y, buttons);
}

VSTGUI::int32 EditorWindow::click(double x, double y, VSTGUI::int32 buttons)
{
    const VSTGUI::int32 result = press(x, y, buttons);
    release(x, y, buttons);
    return result;
}

bool EditorWindow::wheel(double x, double y, float distance, VSTGUI::int32 buttons)
{
    return win.wheel(x, y, distance, buttons);
}

VSTGUI::int32 EditorWindow::key(unsigned char virtualKey, unsigned char modifiers,
                                VSTGUI::int32 character)
{
    return win.keyDown(character, virtualKey, modifiers);
}

void EditorWindow::leave()
{
    win.mouseLeft();
}

void EditorWindow::idle()
{
    // When the code under test made the frame, ownFrame is null and this is just a paint.
    if (ownFrame) {
        ownFrame->idle();
    }
    paint();
}

void EditorWindow::advance(uint32_t ms)
{
    // Timers fire before the paint, so it includes what they invalidate.
    carbon::RunLoop::advance(ms);
    paint();
}

void EditorWindow::paint()
{
    win.update();
}

} // namespace tessavine::test
