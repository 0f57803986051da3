#include "core/CurveExchange.h"

#include <gtest/gtest.h>
#include <thread>

using PlugIn::CurveExchange;

namespace {

void fill(double* curve, int32_t length, double value)
{
    for (int32_t i = 0; i < length; ++i) {
        curve[i] = value;
    }
}

TEST(CurveExchange, ReaderGetsTheNewestPublishedCurve)
{
    CurveExchange exchange(4);
    EXPECT_EQ(exchange.latest()[3], 0.0) << "all 0 before the first publish";
    fill(exchange.draft(), 4, 1.0);
    exchange.publish();
    fill(exchange.draft(), 4, 2.0);
    exchange.publish();
    fill(exchange.draft(), 4, 3.0); // a draft not yet published stays unseen
    EXPECT_EQ(exchange.latest()[0], 2.0);
    EXPECT_EQ(exchange.latest()[3], 2.0) << "no newer curve: the same one again";
    exchange.publish();
    EXPECT_EQ(exchange.latest()[1], 3.0);
}

// A writer publishing uniform curves as fast as it can; every curve the reader sees must be
// whole (one value throughout) and never older than the one before.
TEST(CurveExchange, ReaderNeverSeesAPartlyWrittenOrOlderCurve)
{
    constexpr int32_t kLength = 4096;
    constexpr int kCurves = 3000;
    CurveExchange exchange(kLength);
    std::thread writer([&exchange] {
        for (int value = 1; value <= kCurves; ++value) {
            fill(exchange.draft(), kLength, value);
            exchange.publish();
        }
    });
    double previous = 0.0;
    int torn = 0;
    int older = 0;
    while (previous < kCurves) {
        const double* curve = exchange.latest();
        for (int32_t i = 1; i < kLength; ++i) {
            torn += curve[i] != curve[0];
        }
        older += curve[0] < previous;
        previous = curve[0];
    }
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(older, 0);
}

} // namespace
