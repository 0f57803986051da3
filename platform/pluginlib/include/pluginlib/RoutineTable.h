/* Stand-in for the routine table that the Digidesign Plug-In Library (the host vendor's RTAS
 * plug-in class library, not available here) exports from every plug-in bundle. C
 * declarations over the Carbon value types (Rect, Point, EventRecord, GrafPtr): a host
 * includes this header and nothing of the library's C++ classes.
 *
 * How a host uses it:
 *   1. dlopen the bundle's executable, call its NewMachOPlugIn(bundle); it must answer 0.
 *   2. dlsym PLUGINLIB_ROUTINE_TABLE_SYMBOL and call it: the table lives as long as the
 *      library is loaded.
 *   3. Read the identity, make instances, drive them, delete every instance.
 *   4. CloseMachOPlugIn(), then dlclose.
 *
 * Threads: every routine but `render` must be called under the host's critical section (one
 * recursive lock: a host may answer an automation request from inside `setControlValue` of
 * the plug-in, which re-enters the table). `render` runs on the host's real-time thread,
 * without that lock, and never allocates.
 *
 * Results: every routine answers an int32_t status from Status.h (0 = success). No exception
 * leaves a routine. Out-parameters are written only on success unless a routine says so.
 * Integer widths: every count, index, value, rate and size is a signed 32-bit integer;
 * four-character codes are unsigned 32-bit, first character in the most significant byte. */
#pragma once

#include <cstdint>

#include <carbon/MacTypes.h>

#include "pluginlib/Status.h"

extern "C" {

#define PLUGINLIB_ROUTINE_TABLE_SYMBOL "pluginlibRoutineTable"
#define PLUGINLIB_ROUTINE_TABLE_VERSION 1u

/* An instance of an effect type: an opaque handle, valid from `newInstance` until
 * `deleteInstance`. */
typedef struct PlugInInstance PlugInInstance;

/* What the host offers one instance. The callbacks run on the host's main thread, inside the
 * library's call; `hostCookie` is the value given to `newInstance`. */
typedef struct PlugInHostServices
{
    /* Non-zero: the host runs its automation ("token task") service. A plug-in's own edits
     * then go to the host as touch, requestSet, release, and come back as host changes
     * (`setControlValue`), re-entrantly or later; host changes reach the plug-in's graphics
     * at the next `idle`. Zero: edits are stored at once and nothing is queued. */
    int32_t hostHasTokenTask;
    /* Non-zero: the host shows no plug-in views; the library never asks the process for its
     * host view. */
    int32_t noPlugInViews;
    /* Token-task callbacks; required when hostHasTokenTask is non-zero, unused otherwise.
     * Each answers a status, which the plug-in's edit reports back. */
    int32_t (*touch)(void* hostCookie, int32_t controlIndex);
    int32_t (*release)(void* hostCookie, int32_t controlIndex);
    int32_t (*requestSet)(void* hostCookie, int32_t controlIndex, int32_t value);
    /* Lets the host run pending events; may be null. Host-wide: the library keeps the one
     * given to the latest `newInstance`. */
    void (*yield)(void);
} PlugInHostServices;

/* Pointers stay valid until CloseMachOPlugIn. Names are the plug-in's texts unchanged (the
 * manufacturer names hold a long and a short name, each ending in a line feed). */
typedef struct PlugInGroupInfo
{
    const char* manufacturerNames;
    uint32_t manufacturerID;
    const char* plugInNames;
    int32_t version;
    int32_t typeCount;
} PlugInGroupInfo;

typedef struct PlugInTypeInfo
{
    uint32_t typeID;
    uint32_t productID;
    const char* typeNames;
    const char* pageTableName;
    int32_t inputFormat; /* stem formats as the plug-in defined them */
    int32_t outputFormat;
    int32_t sideChainFormat;
    int32_t numInputs; /* channel counts derived from the formats */
    int32_t numOutputs;
} PlugInTypeInfo;

/* Pointers stay valid until the instance is deleted. `minimum` and `maximum` are the
 * control's continuous range (continuous controls) or its discrete range; every control's
 * value itself is a signed 32-bit host value. */
typedef struct PlugInControlInfo
{
    uint32_t controlID;
    const char* name;
    double minimum;
    double maximum;
    double step;          /* as the plug-in gave it, in its own units; informative */
    int32_t defaultValue; /* host value */
    int32_t isContinuous;
    int32_t isAutomatable;
} PlugInControlInfo;

typedef struct PlugInChunkInfo
{
    uint32_t chunkID;
    const char* name; /* valid as long as the library is loaded */
} PlugInChunkInfo;

enum PlugInGestaltScope { kPlugInGestaltGroup = 0, kPlugInGestaltType = 1 };

typedef struct PlugInRoutineTable
{
    uint32_t structSize; /* sizeof(PlugInRoutineTable) */
    uint32_t version;    /* PLUGINLIB_ROUTINE_TABLE_VERSION */

    /* Identity. */
    int32_t (*getGroupInfo)(PlugInGroupInfo* info);
    int32_t (*getTypeInfo)(int32_t typeIndex, PlugInTypeInfo* info);
    /* Group scope: 1 for the group's own selectors, else the first type's answer. Type scope:
     * the type's answer. A selector nobody set answers 0. */
    int32_t (*getGestalt)(int32_t scope, int32_t typeIndex, int32_t selector, int32_t* answer);

    /* Instances. `services` is copied. On failure nothing is left behind. Deleting an
     * instance deletes its process first, then its host view. */
    int32_t (*newInstance)(int32_t typeIndex, const PlugInHostServices* services, void* hostCookie,
                           PlugInInstance** instance);
    int32_t (*deleteInstance)(PlugInInstance* instance);

    /* Audio. The host sets a rate (> 0) before the first render. `render` [audio thread]
     * takes exactly the type's channel counts, frames >= 0 and non-null channel pointers;
     * it checks them and calls the process without lock or allocation. */
    int32_t (*setSampleRate)(PlugInInstance* instance, int32_t sampleRate);
    int32_t (*render)(PlugInInstance* instance, float** inputs, int32_t numInputs, float** outputs,
                      int32_t numOutputs, int32_t frames);
    int32_t (*getLatency)(PlugInInstance* instance, int32_t* samples);
    /* Polls the process's meters, then reads and clears its clip flag. */
    int32_t (*getClip)(PlugInInstance* instance, int32_t* clipped);

    /* Controls: indices are 1-based. `setControlValue` is a host change (automation, the
     * host's own control, or its answer to a requestSet). `getControlText` writes the
     * control's display text of `value`, always NUL-terminated; a text that does not fit is
     * cut and answers kPlugInBadArgument. */
    int32_t (*getControlCount)(PlugInInstance* instance, int32_t* count);
    int32_t (*getControlInfo)(PlugInInstance* instance, int32_t index, PlugInControlInfo* info);
    int32_t (*getControlValue)(PlugInInstance* instance, int32_t index, int32_t* value);
    int32_t (*setControlValue)(PlugInInstance* instance, int32_t index, int32_t value);
    int32_t (*getControlText)(PlugInInstance* instance, int32_t index, int32_t value, char* text,
                              int32_t capacity);

    /* Chunks: records laid out as SFicPlugInChunk (a 56-byte header, then the body; header
     * words in machine byte order). `getChunkList` writes up to `capacity` entries and the
     * total count. `getChunk` needs `capacity` >= the size `getChunkSize` gave; the record's
     * size field tells how much was written. `setChunk` and `compareChunk` refuse with
     * kPlugInChunkRefused a record shorter than 56 bytes, one whose size field is below 56
     * or above `length`, and one of another manufacturer or product. */
    int32_t (*getChunkList)(PlugInInstance* instance, PlugInChunkInfo* chunks, int32_t capacity,
                            int32_t* count);
    int32_t (*getChunkSize)(PlugInInstance* instance, uint32_t chunkID, int32_t* size);
    int32_t (*getChunk)(PlugInInstance* instance, uint32_t chunkID, void* record, int32_t capacity);
    int32_t (*setChunk)(PlugInInstance* instance, uint32_t chunkID, const void* record,
                        int32_t length);
    int32_t (*compareChunk)(PlugInInstance* instance, uint32_t chunkID, const void* record,
                            int32_t length, int32_t* matches);

    /* Idle: the process takes the host's pending tokens (its graphics catch up). */
    int32_t (*idle)(PlugInInstance* instance);

    /* Window. Coordinates are port coordinates. `draw` and `mouse` go to the instance's host
     * view (kPlugInNotSupported for an instance made without plug-in views); `mouse` reaches
     * the innermost enabled view under event->where. A null port closes the window. */
    int32_t (*getViewRect)(PlugInInstance* instance, Rect* rect);
    int32_t (*setViewPort)(PlugInInstance* instance, GrafPtr port);
    int32_t (*draw)(PlugInInstance* instance, const Rect* update);
    int32_t (*mouse)(PlugInInstance* instance, const EventRecord* event);
    int32_t (*chooseControl)(PlugInInstance* instance, Point where, int32_t* controlIndex);
    int32_t (*setControlHighliteInfo)(PlugInInstance* instance, int32_t controlIndex, int16_t state,
                                      int16_t colour);
    int32_t (*setCursor)(PlugInInstance* instance, const EventRecord* event);
} PlugInRoutineTable;

typedef const PlugInRoutineTable* (*PlugInRoutineTableProc)(void);

/* The exported table: the symbol named by PLUGINLIB_ROUTINE_TABLE_SYMBOL. */
__attribute__((visibility("default"))) const PlugInRoutineTable* pluginlibRoutineTable(void);
}
