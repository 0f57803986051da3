#pragma once

#include <cstddef>
#include <new>

// The global operator new and delete, every form, replaced in each program that builds
// GlobalNew.cpp in: every new takes its memory from one of the two functions below, which that
// program defines (to count, or to fail on purpose); a null from them is std::bad_alloc for the
// throwing forms and null for the nothrow ones. Every delete is std::free.
// [any thread] The two functions must not use operator new themselves.

// Memory for `size` bytes (at least 1) from std::malloc, or null.
void* globalNewAllocate(std::size_t size) noexcept;
// Memory for `size` bytes (a whole multiple of `alignment`, at least one) aligned to it, from
// std::aligned_alloc, or null.
void* globalNewAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept;
