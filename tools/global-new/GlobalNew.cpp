/*
 * Routes each form of operator new through allocate or allocateAligned, which adjust the size to
 * what the program's two allocation functions expect, and each delete to std::free. The throwing
 * forms pass the result through orThrow, while the nothrow forms return it as it comes. Because
 * the deletes know nothing of how a block was made, both allocation functions must return memory
 * that std::free accepts.
 */
#include "GlobalNew.h"

#include <cstdlib>

namespace {

// A new of zero bytes must still give a non-null pointer, but malloc(0) may return null, which
// orThrow would turn into an exception; so zero becomes one byte.
void* allocate(std::size_t size) noexcept
{
    return globalNewAllocate(size == 0 ? 1 : size);
}

// Rounds up by integer division: 40 bytes aligned to 32 give (40 + 31) / 32 * 32 = 64, and 64
// stays 64.
void* allocateAligned(std::size_t size, std::align_val_t alignment) noexcept
{
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // Size 0 rounds to 0, so it takes one whole alignment unit instead.
    return globalNewAllocateAligned(rounded == 0 ? align : rounded, alignment);
}

void* orThrow(void* p)
{
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

} // namespace

void* operator new(std::size_t size)
{
    return orThrow(allocate(size));
}
void* operator new[](std::size_t size)
{
    return orThrow(allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    return orThrow(allocateAligned(size, align));
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    return orThrow(allocateAligned(size, align));
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, align);
}

// Free finds the block from the pointer alone, so the sized and aligned forms ignore their extra
// arguments. Deleting null does nothing.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
