/*
 * Answers queries about a parameter from one constant table, using the parameter's number as the
 * row. The numeric getters share row(), which replaces an index outside the table by an all-zero
 * row, so they need no checks of their own.
 */
#include "core/ParameterTable.h"

#include "edition/EditionConstants.h"

namespace {

struct ParameterRow
{
    const char* name;
    double min;
    double max;
    double defaultValue;
    double step;
};

// A row's position is its only link to ParameterIndex, so both must change together: row 6 is
// kMicOmniType. A surplus row fails to compile, but a missing one would leave a zeroed row with a
// null name.
constexpr ParameterRow kRows[kNumParameters] = {
    {"Low Type", 0, 1, 0.5, 0.1},
    {"Low Frequency", 20, 100, 50, 1},
    {"Mid Type", 0, 1, 0.5, 0.1},
    {"Mid Frequency", 200, 3000, 1000, 1},
    {"High Type", 0, 1, 0.5, 0.1},
    {"High Frequency", 5000, 20000, 10000, 1},
    {"Mic Omni Type", 0, 2, 0, 1},
    {"Mic Eight Type", 0, 2, 0, 1},
    {"Solo State", 0, 6, 0, 1},
    {"Proximity Compensation", 0, 1, 0, 1},
    {Edition::kFirstOmniGainName, -6, 6, 0, 0.1},
    {Edition::kFirstEightGainName, -6, 6, 0, 0.1},
    {"MicR Omni Gain", -6, 6, 0, 0.1},
    {"MicR Eight Gain", -6, 6, 0, 0.1},
};

constexpr ParameterRow kInvalidRow = {"invalid Parameter", 0, 0, 0, 0};

const ParameterRow& row(int index)
{
    // One comparison covers both ends: -1 becomes 4294967295, which is not below 14.
    const auto i = static_cast<unsigned>(index);
    return i < static_cast<unsigned>(kNumParameters) ? kRows[i] : kInvalidRow;
}

} // namespace

// Beyond the edition's parameters (12 and 13 in the mono edition) the table names none, while
// their ranges, defaults and steps still answer.
const char* getParameterName(int index)
{
    const auto i = static_cast<unsigned>(index);
    // Indexes kRows directly, so Edition::kParameterCount must not exceed kNumParameters.
    return i < static_cast<unsigned>(Edition::kParameterCount) ? kRows[i].name : kInvalidRow.name;
}
double getParameterMinValue(int index)
{
    return row(index).min;
}
double getParameterMaxValue(int index)
{
    return row(index).max;
}
double getParameterDefaultValue(int index)
{
    return row(index).defaultValue;
}
double getParameterStepSize(int index)
{
    return row(index).step;
}
