#pragma once

#include <CoreFoundation/CoreFoundation.h>

// Holds one Core Foundation reference (from a Create or Copy call) and releases it when it
// goes, so that every way out of a function gives back what it took. Null is allowed.
template <typename Ref> class CFOwned
{
public:
    explicit CFOwned(Ref owned) : ref(owned) {}
    ~CFOwned()
    {
        if (ref != nullptr) {
            CFRelease(ref);
        }
    }
    CFOwned(const CFOwned&) = delete;
    CFOwned& operator=(const CFOwned&) = delete;

    Ref get() const { return ref; }
    explicit operator bool() const { return ref != nullptr; }

private:
    Ref ref;
};
