/*
 * Turns one line of text into pointer, wheel and key calls on the session's window.
 * runScriptedEvent splits the line into words, reads the numbers, modifiers and points, and hands
 * them to the small pointer and key functions, which pack the held modifiers into the bits the
 * window takes. All reading comes before the first of those calls, so a malformed event throws
 * HostError while the editor has seen none of it. The idle event takes a path of its own and
 * returns before the shared idle and paint at the end.
 */
#include "WindowEvents.h"

#include "HostError.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// The toolkit's virtual keys for the named keys.
constexpr int32_t kReturnKey = 4;
constexpr int32_t kLeftKey = 11;
constexpr int32_t kUpKey = 12;
constexpr int32_t kRightKey = 13;
constexpr int32_t kDownKey = 14;

// A drag moves the pointer at most this far between two movements, as a hand does.
constexpr double kDragStep = 4.0;
// In milliseconds, so ten minutes; it is also printed as the upper limit in the error for a bad
// idle event.
constexpr uint32_t kLongestIdle = 600000;

// Splits at any run of white space, so doubled blanks make no empty words; a blank text gives an
// empty list.
std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> all;
    for (std::string word; in >> word;) {
        all.push_back(word);
    }
    return all;
}

// strtod stops at the first character it cannot use, so the whole word counts as a number only if
// the end pointer reached the terminator: "10px" stops at 'p' and is refused. The finite check
// refuses "nan", "inf" and overflowing values such as 1e999.
double number(const std::string& word, const std::string& event)
{
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || !std::isfinite(value)) {
        throw HostError("--event \"" + event + "\": '" + word + "' is not a number");
    }
    return value;
}

// Reads every word from index first on, each split at '+', so "shift+alt" and "shift alt" give the
// same result and a repeated name changes nothing. Since it takes all remaining words, a surplus
// argument ends up here and is refused as an unknown modifier.
Modifiers modifiersOf(const std::vector<std::string>& all, size_t first, const std::string& event)
{
    Modifiers held;
    for (size_t i = first; i < all.size(); ++i) {
        std::istringstream in(all[i]);
        for (std::string name; std::getline(in, name, '+');) {
            if (name == "shift") {
                held.shift = true;
            } else if (name == "control") {
                held.control = true;
            } else if (name == "option" || name == "alt") {
                held.option = true;
            } else if (name == "command") {
                held.command = true;
            } else {
                throw HostError("--event \"" + event + "\": unknown modifier '" + name +
                                "' (shift, control, option, command)");
            }
        }
    }
    return held;
}

} // namespace

// A press with Shift held gives 0x02 | 0x10 = 0x12.
int32_t Modifiers::buttonState(bool pressed) const
{
    return (pressed ? 0x02 : 0) | (shift ? 0x10 : 0) | (command ? 0x20 : 0) | (option ? 0x40 : 0) |
           (control ? 0x80 : 0);
}

// A separate set of bits from buttonState: Shift is 1 here and 0x10 there, so the two results
// cannot stand in for each other.
int32_t Modifiers::keyModifiers() const
{
    return (shift ? 1 : 0) | (option ? 2 : 0) | (command ? 4 : 0) | (control ? 8 : 0);
}

Key keyNamed(const std::string& name)
{
    struct Named
    {
        const char* name;
        int32_t virtualKey;
    };
    static const Named named[] = {{"left", kLeftKey},
                                  {"right", kRightKey},
                                  {"up", kUpKey},
                                  {"down", kDownKey},
                                  {"return", kReturnKey}};
    for (const Named& n : named) {
        if (name == n.name) {
            return {0, n.virtualKey};
        }
    }
    // Space, control characters, DEL and bytes outside ASCII fail this test. A UTF-8 accented
    // letter is already out because it is longer than one byte.
    if (name.size() == 1 && name[0] > ' ' && name[0] < 0x7f) {
        return {name[0], 0};
    }
    throw HostError("unknown key '" + name +
                    "' (left, right, up, down, return, or one printable character)");
}

void pointerMove(EditorSession& session, double x, double y, const Modifiers& modifiers)
{
    session.window().mouseMoved(x, y, modifiers.buttonState(false));
}

void pointerPress(EditorSession& session, double x, double y, const Modifiers& modifiers)
{
    session.window().mouseDown(x, y, modifiers.buttonState(true));
}

// Makes the same window call as pointerMove; only the button bit 0x02 tells a drag from a plain
// movement.
void pointerDragTo(EditorSession& session, double x, double y, const Modifiers& modifiers)
{
    session.window().mouseMoved(x, y, modifiers.buttonState(true));
}

void pointerRelease(EditorSession& session, double x, double y, const Modifiers& modifiers)
{
    session.window().mouseUp(x, y, modifiers.buttonState(true));
}

void wheelTurn(EditorSession& session, double x, double y, float steps, const Modifiers& modifiers)
{
    session.window().wheel(x, y, steps, modifiers.buttonState(false));
}

void keyPress(EditorSession& session, const Key& key, const Modifiers& modifiers)
{
    session.window().keyDown(key.character, key.virtualKey, modifiers.keyModifiers());
}

void runScriptedEvent(EditorSession& session, const std::string& event)
{
    const std::vector<std::string> all = words(event);
    const std::string kind = all.empty() ? "" : all[0];
    // count leaves out the event's own name, hence the + 1: "click 10 20" has three words and
    // satisfies needs(2).
    const auto needs = [&](size_t count, const char* form) {
        if (all.size() < count + 1) {
            throw HostError("--event \"" + event + "\": takes '" + form + "'");
        }
    };
    if (kind == "idle") {
        needs(1, "idle MS");
        const double ms = number(all[1], event);
        // Both limits are included. The fraction and range checks must come before the cast to
        // uint32_t below, which is undefined for a negative or too large double.
        if (all.size() > 2 || ms < 0 || ms > kLongestIdle || ms != std::floor(ms)) {
            throw HostError("--event \"" + event + "\": takes 'idle MS', 0 to " +
                            std::to_string(kLongestIdle) + " whole milliseconds");
        }
        session.runFor(static_cast<uint32_t>(ms));
        return;
    }
    // The right and bottom edges are excluded: in a window 400 wide, x = 399.5 passes and x = 400
    // does not.
    const auto inside = [&](double x, double y) {
        carbon::Window& window = session.window();
        if (x < 0 || y < 0 || x >= window.width() || y >= window.height()) {
            throw HostError("--event \"" + event + "\": the point lies outside the " +
                            std::to_string(window.width()) + " x " +
                            std::to_string(window.height()) + " window");
        }
    };
    if (kind == "click") {
        needs(2, "click X Y [MODIFIERS]");
        const double x = number(all[1], event);
        const double y = number(all[2], event);
        const Modifiers held = modifiersOf(all, 3, event);
        inside(x, y);
        pointerMove(session, x, y, held);
        pointerPress(session, x, y, held);
        pointerRelease(session, x, y, held);
    } else if (kind == "drag") {
        needs(4, "drag X1 Y1 X2 Y2 [MODIFIERS]");
        const double x1 = number(all[1], event);
        const double y1 = number(all[2], event);
        const double x2 = number(all[3], event);
        const double y2 = number(all[4], event);
        const Modifiers held = modifiersOf(all, 5, event);
        // Both ends are checked before the press, so a drag that would end outside never leaves
        // the button held down.
        inside(x1, y1);
        inside(x2, y2);
        pointerMove(session, x1, y1, held);
        pointerPress(session, x1, y1, held);
        // The longer axis sets the number of steps. From (10, 10) to (30, 15) the distance is 20,
        // which makes 5 steps of (4, 1). The minimum of one step keeps t from being 0 / 0 when
        // both ends are the same point.
        const double distance = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
        const int steps = std::max(1, static_cast<int>(std::ceil(distance / kDragStep)));
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            pointerDragTo(session, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, held);
        }
        pointerRelease(session, x2, y2, held);
    } else if (kind == "wheel") {
        needs(3, "wheel X Y STEPS [MODIFIERS]");
        const double x = number(all[1], event);
        const double y = number(all[2], event);
        const double steps = number(all[3], event);
        const Modifiers held = modifiersOf(all, 4, event);
        inside(x, y);
        pointerMove(session, x, y, held);
        wheelTurn(session, x, y, static_cast<float>(steps), held);
    } else if (kind == "key") {
        needs(1, "key NAME [MODIFIERS]");
        Key key;
        // keyNamed does not know the event text, so its error is thrown again with the event
        // quoted; modifiersOf quotes it itself and needs no such wrapping.
        try {
            key = keyNamed(all[1]);
        } catch (const HostError& error) {
            throw HostError("--event \"" + event + "\": " + error.what());
        }
        keyPress(session, key, modifiersOf(all, 2, event));
    } else {
        throw HostError("--event \"" + event +
                        "\": events are click, drag, wheel, key and idle (see --help)");
    }
    // Idle runs before the paint, so what the plug-in invalidates while idling is drawn in the
    // same pass.
    session.plugIn().idle();
    session.paintInvalid();
}
