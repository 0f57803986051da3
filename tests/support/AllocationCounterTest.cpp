#include "AllocationCounter.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using tessavine::test::AllocationCounter;
using tessavine::test::AllocationFailure;

// The counter is only worth something if it sees every way code reaches the heap.
TEST(AllocationCounter, SeesNewArrayNewAndTheMallocFamily)
{
    AllocationCounter counter;
    auto single = std::make_unique<int>(1);
    auto array = std::make_unique<double[]>(16);
    std::vector<char> vector(100);
    // Volatile, so that the compiler cannot drop a malloc whose block goes unused.
    void* volatile raw = std::malloc(8);
    raw = std::realloc(raw, 64);
    void* volatile zeroed = std::calloc(4, 4);
    const int64_t seen = counter.count();
    std::free(raw);
    std::free(zeroed);
    EXPECT_EQ(seen, 6);
}

TEST(AllocationCounter, CountsOnlyItsOwnThreadAndNothingForPlainWork)
{
    std::vector<int> values(64, 1);
    AllocationCounter here;
    int sum = 0;
    for (int v : values) {
        sum += v;
    }
    EXPECT_EQ(here.count(), 0);

    int64_t seenThere = -1;
    std::thread other([&seenThere] {
        AllocationCounter there;
        std::vector<int> elsewhere(10);
        seenThere = there.count();
    });
    const int64_t afterStart = here.count(); // starting a thread allocates on this one
    other.join();
    EXPECT_EQ(seenThere, 1);
    EXPECT_EQ(here.count(), afterStart);
    EXPECT_EQ(sum, 64);
}

TEST(AllocationFailure, FailsExactlyTheChosenAllocationOnce)
{
    // Volatile pointers, so that the compiler cannot leave out an allocation.
    AllocationFailure failure(1);
    int* volatile first = new int(1);
    EXPECT_FALSE(failure.happened());
    EXPECT_THROW(
        {
            int* volatile second = new int(2);
            delete second;
        },
        std::bad_alloc);
    EXPECT_TRUE(failure.happened());
    void* volatile later = std::malloc(16);
    EXPECT_NE(later, nullptr);
    std::free(later);
    delete first;

    AllocationFailure again(0);
    void* volatile none = std::malloc(16);
    EXPECT_EQ(none, nullptr);
}
