// Stand-in for the Digidesign Plug-In Library's (not available here) bundle reference and
// memory-zone globals.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

// The plug-in's bundle, kept for the library's look-ups. Not retained again: the plug-in
// retains it before handing it over and releases it after taking it back. Null until set.
void SetOurBundleRef(CFBundleRef bundle);
CFBundleRef GetOurBundleRef();

// The memory zone made current around host calls. There are no zones here: it stays as the
// plug-in sets it and changes nothing.
extern void* gPlugInZone;

// Makes a zone current for a scope. No zones here: it has no effect.
class StSetZone
{
public:
    explicit StSetZone(void* /*zone*/) {}
    StSetZone(const StSetZone&) = delete;
    StSetZone& operator=(const StSetZone&) = delete;
};
