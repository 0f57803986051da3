#include "AllocationCounter.h"

#include "GlobalNew.h"

#include <cerrno>
#include <cstdlib>
#include <new>

// Every allocation bumps a per-thread total and a counter reads the difference; counting
// always, rather than behind a switch, leaves these hooks no shared state to race on.
//
// One place counts: the malloc-family wrappers. The operator new replacements
// (GlobalNew.cpp) take their memory from the two functions below, which only forward to
// std::malloc / std::aligned_alloc, which the linker routes through the wrappers (--wrap
// applies to these files too), so a new is counted exactly once. Without the replacements,
// news from libstdc++'s own operator new would reach the real malloc inside the shared
// library and go unseen.
namespace {
thread_local int64_t threadAllocations = 0;
thread_local int64_t failingAllocation = -1; // the value of threadAllocations that fails
thread_local bool failureHappened = false;

// Counts one allocation; true when this is the one that must fail.
bool countAndFail()
{
    const bool fail = threadAllocations == failingAllocation;
    if (fail) {
        failingAllocation = -1;
        failureHappened = true;
    }
    ++threadAllocations;
    return fail;
}

} // namespace

void* globalNewAllocate(std::size_t size) noexcept
{
    return std::malloc(size);
}

void* globalNewAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept
{
    return std::aligned_alloc(static_cast<std::size_t>(alignment), size);
}

namespace tessavine::test {

AllocationCounter::AllocationCounter() : start(threadAllocations) {}

int64_t AllocationCounter::count() const
{
    return threadAllocations - start;
}

AllocationFailure::AllocationFailure(int64_t n)
{
    failingAllocation = threadAllocations + n;
    failureHappened = false;
}

AllocationFailure::~AllocationFailure()
{
    failingAllocation = -1;
}

bool AllocationFailure::happened() const
{
    return failureHappened;
}

} // namespace tessavine::test

// The malloc family of everything linked into the test, routed here by -Wl,--wrap=NAME
// (the link options of the allocation_counter target).
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* p, std::size_t size);
void* __real_aligned_alloc(std::size_t align, std::size_t size);
int __real_posix_memalign(void** out, std::size_t align, std::size_t size);

void* __wrap_malloc(std::size_t size)
{
    return countAndFail() ? nullptr : __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size)
{
    return countAndFail() ? nullptr : __real_calloc(count, size);
}
void* __wrap_realloc(void* p, std::size_t size)
{
    return countAndFail() ? nullptr : __real_realloc(p, size);
}
void* __wrap_aligned_alloc(std::size_t align, std::size_t size)
{
    return countAndFail() ? nullptr : __real_aligned_alloc(align, size);
}
int __wrap_posix_memalign(void** out, std::size_t align, std::size_t size)
{
    return countAndFail() ? ENOMEM : __real_posix_memalign(out, align, size);
}
}
