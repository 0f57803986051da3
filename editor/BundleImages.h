// Where the editor's images come from: the plug-in bundle's resources.
#pragma once

// Points the toolkit's resource folder at the folder of the bundle's "back.png" (its
// Contents/Resources), once: nothing when a folder is already set, or when this code lies in
// no bundle or the bundle has no such image (the bitmaps then report each missing file).
// [main thread] May allocate.
void useBundleImages();
