// Stand-in for the Digidesign Plug-In Library's exception type (the library is not available
// here). The library's routine guard turns a CDAEError into its code; the plug-in's own
// entry points catch it too.
#pragma once

#include <cstdint>

class CDAEError
{
public:
    // `code` is a status: negative for a failure.
    explicit CDAEError(int32_t errorCode) : errorCode(errorCode) {}

    int32_t code() const { return errorCode; }

private:
    int32_t errorCode;
};
