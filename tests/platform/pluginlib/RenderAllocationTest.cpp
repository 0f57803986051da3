// The render routine allocates nothing, whether it renders or refuses: a global operator new
// that counts, watched around the calls.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<int> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// These replace the library's pair, so free() matches the malloc() above; GCC cannot tell.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace toy {
namespace {

TEST(RenderAllocation, RenderingAndRefusingAllocateNothing)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);
    ASSERT_EQ(host.table().setSampleRate(instance, 44100), 0);
    std::vector<float> samples(6 * 256, 0.5f);
    std::array<float*, 4> in{};
    std::array<float*, 2> out{};
    for (size_t c = 0; c < 4; ++c)
        in[c] = samples.data() + c * 256;
    for (size_t c = 0; c < 2; ++c)
        out[c] = samples.data() + (4 + c) * 256;

    const int before = allocations.load();
    EXPECT_EQ(host.table().render(instance, in.data(), 4, out.data(), 2, 256), 0);
    EXPECT_EQ(host.table().render(instance, in.data(), 3, out.data(), 2, 256), kPlugInBadArgument);
    EXPECT_EQ(host.table().render(instance, in.data(), 4, out.data(), 2, -5), kPlugInBadArgument);
    EXPECT_EQ(allocations.load(), before);
    EXPECT_EQ(toy().renderedFrames, 256);
}

} // namespace
} // namespace toy
