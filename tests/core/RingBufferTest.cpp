/*
 * Pins down how a ring of samples counts, wraps and reports misuse. Samples enter at the back
 * through putElement, which overwrites a slot, or addElement, which sums onto it, and leave at the
 * front through popElement or remove. rewindLength takes samples off the back but keeps their
 * values, which makes overlap-add possible. Going over or under the count is reported on standard
 * output, and the ring carries on.
 */
#include "core/RingBuffer.h"
#include "StdoutCapture.h"

#include <gtest/gtest.h>
#include <vector>

using tessavine::test::StdoutCapture;

namespace {

// Copies the counted samples, oldest first; a count of zero or below gives an empty vector.
std::vector<float> counted(const RingBuffer& ring)
{
    std::vector<float> v;
    for (int i = 0; i < ring.getLength(); ++i)
        v.push_back(ring.getElement(i));
    return v;
}

TEST(RingBuffer, NewRingIsEmptyAndZero)
{
    RingBuffer ring(4);
    EXPECT_EQ(ring.getLength(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ring.getElement(i), 0.0f);
}

TEST(RingBuffer, PutThenPopIsFirstInFirstOut)
{
    RingBuffer ring(4);
    ring.putElement(1);
    ring.putElement(2);
    EXPECT_EQ(ring.getElement(0), 1.0f);
    EXPECT_EQ(ring.getElement(1), 2.0f);
    // This moves readPos to 1, so offset 3 below lands in slot (1 + 3) mod 4 = 0, the one just
    // popped.
    EXPECT_EQ(ring.popElement(), 1.0f);
    EXPECT_EQ(ring.getLength(), 1);
    // The popped slot was cleared: reaching past the count shows it.
    EXPECT_EQ(ring.getElement(3), 0.0f);
}

TEST(RingBuffer, OverlapAddOntoRewoundSamples)
{
    RingBuffer ring(6);
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
        ring.addElement(x);
    // Drops 3 and 4 from the count but leaves them in their slots, so the next adds make 3 + 10 =
    // 13 and 4 + 20 = 24, while 30 and 40 meet zeros.
    ring.rewindLength(2);
    EXPECT_EQ(ring.getLength(), 2);
    for (float x : {10.0f, 20.0f, 30.0f, 40.0f})
        ring.addElement(x);
    EXPECT_EQ(counted(ring), (std::vector<float>{1, 2, 13, 24, 30, 40}));
}

TEST(RingBuffer, IndicesWrapAfterSizePutPopPairs)
{
    RingBuffer ring(5);
    for (int i = 0; i < 5; ++i) {
        ring.putElement(static_cast<float>(i));
        EXPECT_EQ(ring.popElement(), static_cast<float>(i));
    }
    ring.putElement(7);
    // readPos is back at 0, so the new sample sits in slot 0, which every offset of 5 reaches.
    EXPECT_EQ(ring.getElement(0), 7.0f);
    EXPECT_EQ(ring.getElement(5), 7.0f);
}

TEST(RingBuffer, OverflowReportsAndOverwritesOldest)
{
    RingBuffer ring(4);
    for (float x : {1.0f, 2.0f, 3.0f, 4.0f})
        ring.putElement(x);
    StdoutCapture capture;
    ring.putElement(5);
    EXPECT_EQ(capture.take(), "ringbuffer overflow!!!");
    // The count exceeds the four slots and readPos stays at 0, so offset 0 finds the 5 that
    // replaced the 1.
    EXPECT_EQ(ring.getLength(), 5);
    EXPECT_EQ(ring.getElement(0), 5.0f);
}

TEST(RingBuffer, UnderflowDiagnosticsRunTogetherWithoutLineBreaks)
{
    RingBuffer ring(4);
    ring.putElement(1);
    ring.putElement(2);
    StdoutCapture capture;
    // remove skips slots without clearing them, unlike popElement, so the 1 in slot 0 can still be
    // read below.
    ring.remove(3);
    EXPECT_EQ(ring.getLength(), -1);
    // readPos moved from 0 to 3: the oldest slot is the untouched 0, the one after it holds 1.
    EXPECT_EQ(ring.getElement(0), 0.0f);
    EXPECT_EQ(ring.getElement(1), 1.0f);
    EXPECT_EQ(ring.popElement(), 0.0f);
    EXPECT_EQ(ring.getElement(0), 1.0f) << "pop advanced readPos to slot 0";
    ring.rewindLength(1);
    EXPECT_EQ(capture.take(), "Ringbuffer: cleared more than it had... illegal access!"
                              "Ringbuffer: popped too much... illegal access!"
                              "Ringbuffer: cleared more than it had... illegal access!");
    EXPECT_EQ(ring.getLength(), -3);
}

TEST(RingBuffer, NegativeCountStillIndexesInsideTheArray)
{
    // The sanitizer build proves no access leaves the array.
    RingBuffer ring(4);
    StdoutCapture capture;
    ring.rewindLength(11);
    ring.putElement(9); // slot (0 - 11) mod 4 = 1
    EXPECT_EQ(ring.getElement(1), 9.0f);
    ring.addElement(1); // slot (0 - 10) mod 4 = 2
    EXPECT_EQ(ring.getElement(2), 1.0f);
    EXPECT_EQ(ring.getLength(), -9);
    capture.take();
}

} // namespace
