/* Stand-in for the status codes of the Digidesign Plug-In Library (the host vendor's RTAS
 * plug-in class library), which is not available here. Plain C, so a host can include it.
 *
 * Every routine of the library answers one of these: 0 for success, a negative code for a
 * failure. A plug-in may also return codes of its own (for example a CDAEError's code). */
#pragma once

#include <stdint.h>

enum PlugInStatus {
    kPlugInNoError = 0,
    /* No initialised process group: nothing is loaded, or its initialisation failed. */
    kPlugInNoProcessGroup = -7003,
    /* A saved chunk was refused: foreign manufacturer or product, or a malformed record;
     * also the answer for a chunk ID that neither the process nor the library knows. */
    kPlugInChunkRefused = -7157,
    /* A control, type or chunk index outside the valid range. */
    kPlugInInvalidIndex = -7110,
    /* A host argument that cannot be used: a null pointer, an unknown instance, a channel
     * count other than the type's, a negative frame count, a buffer that is too small. */
    kPlugInBadArgument = -7111,
    /* The instance could not be made: no creator, the creator gave null, or the process's
     * host view was null. */
    kPlugInInstanceFailed = -7112,
    /* Something this stand-in cannot do (for example a stem format it does not know, or a
     * default host view built from resources). */
    kPlugInNotSupported = -7113,
    /* The process answered inconsistently (for example a chunk size it then did not keep). */
    kPlugInProcessFailed = -7114,
    /* Any exception other than a CDAEError that reached the library's routine guard. */
    kPlugInUnexpectedException = -7401
};
