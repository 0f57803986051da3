#pragma once

#include <cstdint>
#include <new>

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

// Runs attempt() with its first allocation failing, then with its second failing, and so on,
// until a run in which none failed; attempt's own checks judge that whole run. After each run
// that std::bad_alloc ended, afterFailure(n) checks what the failure of allocation n left
// behind. Answers how many runs failed.
template <class Attempt, class AfterFailure>
int64_t failEachAllocationInTurn(Attempt attempt, AfterFailure afterFailure)
{
    for (int64_t n = 0;; ++n) {
        AllocationFailure failure(n);
        try {
            attempt();
            return n;
        } catch (const std::bad_alloc&) {
            afterFailure(n);
        }
    }
}

} // namespace tessavine::test
