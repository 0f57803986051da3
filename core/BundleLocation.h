#pragma once

#include <CoreFoundation/CoreFoundation.h>

// The bundle of the binary that holds this code: the directory two folders above its
// executable file (<bundle>/Contents/<platform folder>/<executable>), found with dladdr.
// Returns a reference the caller owns (+1), or null when dladdr gives no file name, the path
// has fewer than three '/' (then "Could not determine bundle location.\n" goes to standard
// output) or the directory is not a bundle. [main thread] May allocate.
CFBundleRef GetPluginBundle();

// The same look-up for the executable file at executablePath (absolute, or relative to the
// current directory). GetPluginBundle() is this with dladdr's answer.
CFBundleRef bundleOfExecutable(const char* executablePath);
