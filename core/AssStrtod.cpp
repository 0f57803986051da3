#include "core/AssStrtod.h"

#include <cctype>
#include <cerrno>
#include <cstdint>

namespace {

constexpr int kMaxExponent = 511;
constexpr int kMaxDigits = 18;

// 10^(2^k) for k = 0..8: enough bits to build any factor up to 10^511.
constexpr double kPowersOfTen[] = {10.0,   100.0,  1.0e4,   1.0e8,  1.0e16,
                                   1.0e32, 1.0e64, 1.0e128, 1.0e256};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double ass_strtod(const char* text, char** end)
{
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }

    // The mantissa: digits with at most one '.'. Counts are 64-bit so that no text held in
    // memory can overflow them.
    const char* digitsStart = p;
    std::int64_t digitCount = 0;
    std::int64_t pointPosition = -1; // digits before the '.', -1 without one
    for (;; ++p) {
        if (isDigit(*p)) {
            ++digitCount;
        } else if (*p == '.' && pointPosition < 0) {
            pointPosition = digitCount;
        } else {
            break;
        }
    }
    if (digitCount == 0) {
        if (end != nullptr) {
            *end = const_cast<char*>(text);
        }
        return negative ? -0.0 : 0.0;
    }
    if (pointPosition < 0) {
        pointPosition = digitCount;
    }
    const std::int64_t usedDigits = digitCount < kMaxDigits ? digitCount : kMaxDigits;
    // Scale of the used digits read as an integer.
    std::int64_t exponent = pointPosition - usedDigits;

    // The used digits as two integers, those before the last nine and the last nine, so that
    // each fits exactly; joined in double.
    std::int64_t high = 0;
    std::int64_t low = 0;
    const char* q = digitsStart;
    for (std::int64_t taken = 0; taken < usedDigits; ++q) {
        if (*q == '.') {
            continue;
        }
        if (taken < usedDigits - 9) {
            high = 10 * high + (*q - '0');
        } else {
            low = 10 * low + (*q - '0');
        }
        ++taken;
    }
    const double mantissa = 1.0e9 * static_cast<double>(high) + static_cast<double>(low);

    if (*p == 'E' || *p == 'e') {
        ++p;
        bool negativeExponent = false;
        if (*p == '-' || *p == '+') {
            negativeExponent = *p == '-';
            ++p;
        }
        // Written exponents are held below a bound far past any that matters, so a long run
        // of exponent digits cannot overflow.
        std::int64_t written = 0;
        for (; isDigit(*p); ++p) {
            if (written < 1000000000) {
                written = 10 * written + (*p - '0');
            }
        }
        exponent += negativeExponent ? -written : written;
    }
    if (end != nullptr) {
        *end = const_cast<char*>(p);
    }

    const bool divide = exponent < 0;
    std::int64_t magnitude = divide ? -exponent : exponent;
    if (magnitude > kMaxExponent) {
        magnitude = kMaxExponent;
        errno = ERANGE;
    }
    double factor = 1.0;
    for (int bit = 0; magnitude != 0; magnitude >>= 1, ++bit) {
        if (magnitude & 1) {
            factor *= kPowersOfTen[bit];
        }
    }
    // A zero mantissa stays zero: 0 times an overflowed factor would be NaN.
    const double value = mantissa == 0.0 ? 0.0 : divide ? mantissa / factor : mantissa * factor;
    return negative ? -value : value;
}
