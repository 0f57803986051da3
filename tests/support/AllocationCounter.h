#pragma once

#include <cstdint>

namespace tessavine::test {

// Counts the heap allocations the calling thread makes while the counter lives: every
// global operator new (all forms) and every malloc, calloc, realloc, aligned_alloc and
// posix_memalign called from code linked into the test (the C functions through the
// linker's --wrap, so allocations made inside shared libraries' own C code are not seen;
// their C++ allocations are, through operator new).
// [any thread] Counts only the thread that made it; counters may nest.
class AllocationCounter
{
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations made on this thread since construction.
    int64_t count() const;

private:
    int64_t start;
};

// Makes one allocation of the calling thread fail, as an exhausted heap would: operator new
// throws std::bad_alloc, the malloc family returns null. `n` counts from the next allocation
// (0 fails that one). The failure happens once; it is disarmed when the object goes.
// [any thread] Affects only the thread that made it; one at a time per thread.
class AllocationFailure
{
public:
    explicit AllocationFailure(int64_t n);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    bool happened() const;
};

} // namespace tessavine::test
