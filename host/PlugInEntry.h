#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>

// The bundle's two entry points, exported under their plain C names; everything else in the
// bundle stays hidden except the plug-in library's routine table.
//
// Host contract: one NewMachOPlugIn before any other call into the plug-in, one
// CloseMachOPlugIn after the last one, and no second load without a close in between.
// [main thread] Neither takes the host's critical section.
extern "C" {

// Keeps `bundle` (retained; a null bundle is kept as null and not retained), makes the
// process group and initialises it. Answers 0 on success, -7003 when no group could be made,
// the code of a CDAEError raised while the group was made or initialised (its low 16 bits read
// as a signed 16-bit number; -7401 when those are 0, so a failure never reads as success),
// -7401 for any other exception. A group whose initialisation
// failed stays in place until CloseMachOPlugIn. Never throws.
__attribute__((visibility("default"))) int32_t NewMachOPlugIn(CFBundleRef bundle);

// Releases and forgets the bundle reference, then deletes the process group with its effect
// types. Does nothing for what is not there, so a close without a load, or a second close,
// is harmless. Never throws.
__attribute__((visibility("default"))) void CloseMachOPlugIn();

} // extern "C"
