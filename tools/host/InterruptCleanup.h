#pragma once

#include <string>

// Temporary files to remove when the host is interrupted (SIGINT, SIGTERM, SIGHUP) before
// they were renamed into place: an interrupted render then leaves nothing behind, as a failed
// one does. The handler is installed for a signal only while its disposition is the default,
// so a program part with a handler of its own keeps it. [main thread]

// Adds `path`; answers a slot to forget it by, or -1 when no slot is free (then the file is
// not removed on an interruption).
int rememberTemporary(const std::string& path);
// The file is gone or has been renamed into place.
void forgetTemporary(int slot);
