#pragma once

#include <cstdint>

// Counts the C++ heap allocations (global operator new, every form) that the calling thread
// makes, the plug-in's included: the host replaces the global operator new, and a bundle's
// news resolve to the host's. [any thread] Per thread; never allocates.
class AllocationWatch
{
public:
    AllocationWatch();
    // Allocations made on this thread since construction.
    int64_t count() const;

    // Whether the libraries the host loads reach the host's operator new: the dynamic loader
    // resolves their references to it (the executable exports it) rather than to the C++
    // library's.
    static bool seesLoadedLibraries();

private:
    int64_t start;
};
