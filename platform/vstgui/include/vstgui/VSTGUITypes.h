// Stand-in for VSTGUI 4.0's basic types: coordinates, integer widths, button states, mouse
// results and key codes, as the editor's controls use them.
#pragma once

#include <cstdint>

namespace VSTGUI {

using int32 = int32_t;
using uint32 = uint32_t;
using CCoord = double;

// Button-state bits, as the Mac frame reports them.
enum CButton : int32 {
    kDoubleClick = 1 << 0,
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kCommand = 1 << 5, // the Command key
    kAlt = 1 << 6,     // the Option key
    kControl = 1 << 7, // the Control key
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
};

// Masks of the button bits and of the modifier bits.
constexpr int32 kButtonMask = kLButton | kMButton | kRButton | kButton4 | kButton5;
constexpr int32 kModifierMask = kShift | kCommand | kAlt | kControl;

// A whole button state: buttons, modifiers and the double-click bit. Converts to and from
// int32, so bits are tested with & and the state is kept as a number.
class CButtonState
{
public:
    constexpr CButtonState(int32 state = 0) : state(state) {}
    constexpr operator int32() const { return state; }
    constexpr int32 getButtonState() const { return state & kButtonMask; }
    constexpr int32 getModifierState() const { return state & kModifierMask; }
    constexpr bool isLeftButton() const { return (state & kLButton) != 0; }
    constexpr bool isRightButton() const { return (state & kRButton) != 0; }

private:
    int32 state;
};

// What a mouse handler answers.
enum CMouseEventResult : int32 {
    // The frame sends the press's moves and its release to the view that answered this.
    kMouseEventHandled = 1,
    // The press goes on to the next view below.
    kMouseEventNotHandled = 2,
    // Handled; no moves or release of this press are wanted.
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
};

// How knobs follow the mouse (the editor interface's knob mode).
enum CKnobMode : int32 {
    kCircularMode = 0,
    kRelativeCircularMode = 1,
    kLinearMode = 2,
};

// Virtual key codes that the controls read.
enum VirtualKey : unsigned char {
    VKEY_RETURN = 4,
    VKEY_LEFT = 11,
    VKEY_UP = 12,
    VKEY_RIGHT = 13,
    VKEY_DOWN = 14,
};

// Key modifier flags of a VstKeyCode (not button-state bits: see CControl::mapVstKeyModifier).
enum KeyModifier : unsigned char {
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,
    MODIFIER_CONTROL = 1 << 3,
};

// A key press: the character (0 when none), the virtual key (0 when none) and the modifiers.
struct VstKeyCode
{
    int32 character = 0;
    unsigned char virt = 0;
    unsigned char modifier = 0;
};

} // namespace VSTGUI
