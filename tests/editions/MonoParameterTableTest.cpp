// The mono edition's parameter table: its own names for the gains of its one microphone, no
// names beyond them, and the shared ranges, defaults and steps unchanged.
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MonoParameterTable, NamesTwelveParametersAndNoMore)
{
    struct Row
    {
        int index;
        const char* name;
    };
    const Row rows[] = {
        {9, "Proximity Compensation"}, {10, "Mic Omni Gain"},     {11, "Mic Eight Gain"},
        {12, "invalid Parameter"},     {13, "invalid Parameter"}, {14, "invalid Parameter"},
        {-1, "invalid Parameter"},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(getParameterName(r.index), r.name) << "index " << r.index;
    }
    EXPECT_EQ(kMicOmniGain, 10);
    EXPECT_EQ(kMicEightGain, 11);
}

TEST(MonoParameterTable, RangesDefaultsAndStepsStillAnswerForTwelveAndThirteen)
{
    for (int index : {10, 11, 12, 13}) {
        SCOPED_TRACE("index " + std::to_string(index));
        EXPECT_EQ(getParameterMinValue(index), -6.0);
        EXPECT_EQ(getParameterMaxValue(index), 6.0);
        EXPECT_EQ(getParameterDefaultValue(index), 0.0);
        EXPECT_EQ(getParameterStepSize(index), 0.1);
    }
    EXPECT_EQ(getParameterStepSize(14), 0.0);
}

} // namespace
