/*
 * Checks that mixed printf and stream output keeps its order, and that a second take() gives an
 * empty string.
 */
#include "StdoutCapture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>

using tessavine::test::StdoutCapture;

TEST(StdoutCapture, CollectsPrintfAndStreamsInOrder)
{
    StdoutCapture capture;
    std::printf("one %d", 1);
    // By default std::cout is synchronised with stdio, which keeps the order.
    std::cout << " two";
    std::printf("\nthree");
    EXPECT_EQ(capture.take(), "one 1 two\nthree");
}

TEST(StdoutCapture, TakeRestoresOutputAndSecondTakeIsEmpty)
{
    StdoutCapture capture;
    EXPECT_EQ(capture.take(), "");
    EXPECT_EQ(capture.take(), "");
}
