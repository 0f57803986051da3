/*
 * Keeps one running count per thread, raised by both allocation functions and never reset; a watch
 * remembers the count at its construction and subtracts it, so several watches can overlap.
 */
#include "AllocationWatch.h"

#include "GlobalNew.h"

#include <dlfcn.h>

#include <cstdlib>

// Every operator new (GlobalNew.cpp) counts on its thread here and takes malloc's memory.
namespace {

thread_local int64_t threadAllocations = 0;

} // namespace

void* globalNewAllocate(std::size_t size) noexcept
{
    // Counted before malloc is tried, so a failed request counts too.
    ++threadAllocations;
    return std::malloc(size);
}

void* globalNewAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept
{
    ++threadAllocations;
    return std::aligned_alloc(static_cast<std::size_t>(alignment), size);
}

AllocationWatch::AllocationWatch() : start(threadAllocations) {}

// Meaningful only on the thread that constructed the watch, since another thread has its own
// counter.
int64_t AllocationWatch::count() const
{
    return threadAllocations - start;
}

bool AllocationWatch::seesLoadedLibraries()
{
    using New = void* (*)(std::size_t);
    const New ours = &::operator new;
    // _Znwm is the mangled name of operator new(unsigned long); the default lookup finds the
    // definition that comes first in the loader's search order.
    return ::dlsym(RTLD_DEFAULT, "_Znwm") == reinterpret_cast<void*>(ours);
}
