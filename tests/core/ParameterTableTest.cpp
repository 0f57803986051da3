/*
 * Pins down the name, range, default and step reported for each parameter index, and the results
 * of the decibel and byte order helpers. The parameter test walks one table of expected rows, so a
 * changed parameter needs only its row edited. Values are compared exactly, which means a step of
 * 0.1 must be the double 0.1 and not a widened float.
 */
#include "core/ParameterTable.h"
#include "core/ValueHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct Row
{
    int index;
    const char* name;
    double min, max, defaultValue, step;
};

const Row kTable[] = {
    {0, "Low Type", 0, 1, 0.5, 0.1},
    {1, "Low Frequency", 20, 100, 50, 1},
    {2, "Mid Type", 0, 1, 0.5, 0.1},
    {3, "Mid Frequency", 200, 3000, 1000, 1},
    {4, "High Type", 0, 1, 0.5, 0.1},
    {5, "High Frequency", 5000, 20000, 10000, 1},
    {6, "Mic Omni Type", 0, 2, 0, 1},
    {7, "Mic Eight Type", 0, 2, 0, 1},
    {8, "Solo State", 0, 6, 0, 1},
    {9, "Proximity Compensation", 0, 1, 0, 1},
    {10, "MicL Omni Gain", -6, 6, 0, 0.1},
    {11, "MicL Eight Gain", -6, 6, 0, 0.1},
    {12, "MicR Omni Gain", -6, 6, 0, 0.1},
    {13, "MicR Eight Gain", -6, 6, 0, 0.1},
    {14, "invalid Parameter", 0, 0, 0, 0},
    {100, "invalid Parameter", 0, 0, 0, 0},
    {-1, "invalid Parameter", 0, 0, 0, 0},
    {std::numeric_limits<int>::min(), "invalid Parameter", 0, 0, 0, 0},
};

TEST(ParameterTable, EveryRowIncludingInvalidIndices)
{
    for (const Row& r : kTable) {
        // Several rows share the name "invalid Parameter", so the index is what identifies a
        // failing one.
        SCOPED_TRACE("index " + std::to_string(r.index));
        EXPECT_STREQ(getParameterName(r.index), r.name);
        EXPECT_EQ(getParameterMinValue(r.index), r.min);
        EXPECT_EQ(getParameterMaxValue(r.index), r.max);
        EXPECT_EQ(getParameterDefaultValue(r.index), r.defaultValue);
        EXPECT_EQ(getParameterStepSize(r.index), r.step);
    }
}

TEST(ValueHelpers, DecibelConversions)
{
    EXPECT_EQ(db2ratio(0), 1.0);
    EXPECT_NEAR(db2ratio(-6), 0.501187, 1e-6);
    EXPECT_NEAR(db2ratio(6), 1.995262, 1e-6);
    EXPECT_EQ(ratio2db(1), 0.0);
    EXPECT_NEAR(ratio2db(2), 6.020600, 1e-6);
    // Zero and negative ratios are not clamped: they give minus infinity and NaN.
    EXPECT_EQ(ratio2db(0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(ratio2db(-1)));
}

TEST(ValueHelpers, LittleEndianOnThisMachine)
{
    EXPECT_FALSE(IsBigEndian());
}

} // namespace
