#pragma once

#include <string>

// Text from outside (file names, lines of an automation file) made safe to show on a terminal
// in one line: control characters, DEL, the C1 controls and every byte that is not part of
// valid UTF-8 become "\xNN"; printable ASCII and valid UTF-8 pass unchanged. A NUL therefore
// shows as "\x00" and no longer ends the text. The result is its own image: escaping it again
// changes nothing (a backslash stays as it is), so messages built from messages stay readable.
std::string printableText(const std::string& text);
