// Where the editor's images come from: the plug-in bundle's resources.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <string>

// Points the toolkit's resource folder at the folder of the bundle's "back.png" (its
// Contents/Resources), once: nothing when a folder is already set, or when this code lies in
// no bundle or the bundle has no such image (the bitmaps then report each missing file).
// [main thread] May allocate; an allocation failure passes on and leaves no reference taken.
void useBundleImages();

// The folder that holds `bundle`'s "back.png", or empty when it has none. Every Core
// Foundation reference it takes is given back, also when an allocation fails.
// [main thread] May allocate.
std::string bundleImageFolder(CFBundleRef bundle);
