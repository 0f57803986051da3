#include "core/AssStrtod.h"

#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct Case
{
    const char* text;
    double expected;
    int consumed; // characters taken; 0 means end stays at the start of the text
};

// Exact expectations: every value below is what the digit-and-power arithmetic gives, which for
// these short inputs is also the correctly rounded double.
const Case kCases[] = {
    {"  -1.5e3xyz", -1500.0, 8},
    {"1,5", 1.0, 1},
    {".5", 0.5, 2},
    {"5.", 5.0, 2},
    {"1e", 1.0, 2},
    {"1e+", 1.0, 3},
    {"2E-2", 0.02, 4},
    {"+42", 42.0, 3},
    {"0012.50", 12.5, 7},
    {"1.2.3", 1.2, 3},
    {"\t\n 7", 7.0, 4},
    {"0.1", 0.1, 3},
    {"123456789.25", 123456789.25, 12},
    {"9007199254740993", 9007199254740992.0, 16}, // 2^53 + 1 rounds to even in double
    {"99999999999999999999", 999999999999999999.0 * 100.0, 20},
    {"1234567890123456789.5", 123456789012345678.0 * 10.0, 21},
    {"", 0.0, 0},
    {".", 0.0, 0},
    {"  .e5", 0.0, 0},
    {"inf", 0.0, 0},
    {"nan", 0.0, 0},
    {"0x10", 0.0, 1},
    {"e5", 0.0, 0},
};

} // namespace

TEST(AssStrtod, ReadsTheTableOfForms)
{
    for (const Case& c : kCases) {
        char* end = nullptr;
        errno = 0;
        const double value = ass_strtod(c.text, &end);
        EXPECT_EQ(value, c.expected) << "text: '" << c.text << "'";
        EXPECT_EQ(end - c.text, c.consumed) << "text: '" << c.text << "'";
        EXPECT_EQ(errno, 0) << "text: '" << c.text << "'";
    }
}

TEST(AssStrtod, SignOfZeroWithoutDigits)
{
    char* end = nullptr;
    const char* text = "  -";
    const double value = ass_strtod(text, &end);
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));
    EXPECT_EQ(end, text);
    EXPECT_FALSE(std::signbit(ass_strtod("+", nullptr)));
    EXPECT_TRUE(std::signbit(ass_strtod("-0", nullptr)));
}

TEST(AssStrtod, ExponentsBeyond511AreHeldAndSetErange)
{
    struct RangeCase
    {
        const char* text;
        double expected;
    };
    const RangeCase cases[] = {
        {"1e600", std::numeric_limits<double>::infinity()},
        {"-1e600", -std::numeric_limits<double>::infinity()},
        {"1e-600", 0.0},
        {"1e99999999999999999999999", std::numeric_limits<double>::infinity()},
        {"1e-99999999999999999999999", 0.0},
    };
    for (const RangeCase& c : cases) {
        errno = 0;
        EXPECT_EQ(ass_strtod(c.text, nullptr), c.expected) << c.text;
        EXPECT_EQ(errno, ERANGE) << c.text;
    }
    // Zero stays zero, even where the factor overflows to infinity.
    for (const char* zero : {"0e600", "-0.000e999", "0e400"}) {
        const double value = ass_strtod(zero, nullptr);
        EXPECT_EQ(value, 0.0) << zero;
        EXPECT_EQ(std::signbit(value), zero[0] == '-') << zero;
    }
    // Exactly 511 is within range; the product of the table entries overflows to infinity.
    errno = 0;
    EXPECT_EQ(ass_strtod("1e511", nullptr), std::numeric_limits<double>::infinity());
    EXPECT_EQ(errno, 0);
    // The '.' correction counts towards the limit: 0.001e-509 is 1e-512.
    errno = 0;
    EXPECT_EQ(ass_strtod("0.001e-509", nullptr), 0.0);
    EXPECT_EQ(errno, ERANGE);
}

TEST(AssStrtod, LongDigitRunsKeepTheirScale)
{
    // 300 digits before the point: the first 18 count, the point still sets the scale.
    const std::string longNumber = "1" + std::string(299, '0') + ".75";
    char* end = nullptr;
    EXPECT_NEAR(ass_strtod(longNumber.c_str(), &end) / 1e299, 1.0, 1e-15);
    EXPECT_EQ(end, longNumber.c_str() + longNumber.size());
    // Leading zeros count as digits, so twenty of them leave nothing of the 1 that follows.
    EXPECT_EQ(ass_strtod("0.000000000000000000001", nullptr), 0.0);
}
