#pragma once

#include "EditorSession.h"

#include <cstdint>
#include <string>

// Input a person gives the plug-in window, in window coordinates (content pixels, origin top
// left, y downwards), handed to the editor through the window as the host's window system
// hands it on. Used by `draw --event` and by live play.

// Modifier keys held. Alt is Option.
struct Modifiers
{
    bool shift = false;
    bool control = false;
    bool option = false;
    bool command = false;

    // The toolkit's button-state bits: the left button 0x02 when `pressed`, Shift 0x10,
    // Command 0x20, Option 0x40, Control 0x80.
    int32_t buttonState(bool pressed) const;
    // The toolkit's key-modifier bits: Shift 1, Option 2, Command 4, Control 8.
    int32_t keyModifiers() const;
};

// Keys by name: "left", "right", "up", "down", "return", or one printable character.
struct Key
{
    int32_t character = 0;  // the character, 0 for a named key
    int32_t virtualKey = 0; // the toolkit's virtual key, 0 for a character
};

// Throws HostError for a name this host does not know.
Key keyNamed(const std::string& name);

// [main thread] Each answers nothing; the editor's answers stay with the editor. Every press
// and wheel comes after a movement of the pointer to its place, as a real pointer arrives.
void pointerMove(EditorSession& session, double x, double y, const Modifiers& modifiers);
void pointerPress(EditorSession& session, double x, double y, const Modifiers& modifiers);
void pointerDragTo(EditorSession& session, double x, double y, const Modifiers& modifiers);
void pointerRelease(EditorSession& session, double x, double y, const Modifiers& modifiers);
void wheelTurn(EditorSession& session, double x, double y, float steps, const Modifiers& modifiers);
void keyPress(EditorSession& session, const Key& key, const Modifiers& modifiers);

// One scripted event, as `draw --event` takes it:
//   click X Y [MODIFIERS]            press and release at (X, Y)
//   drag X1 Y1 X2 Y2 [MODIFIERS]     press at (X1, Y1), move in steps of at most 4 pixels to
//                                    (X2, Y2), release there
//   wheel X Y STEPS [MODIFIERS]      STEPS wheel steps (negative: towards the user)
//   key NAME [MODIFIERS]             a key press (see keyNamed)
//   idle MS                          MS milliseconds of host idles and run loop
// MODIFIERS: shift, control, option (alt), command, as separate words or joined with '+'.
// After each event but idle, one host idle and the invalid region drawn.
// Throws HostError, quoting the event, for one it cannot read.
void runScriptedEvent(EditorSession& session, const std::string& event);
