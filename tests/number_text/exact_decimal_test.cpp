/*
 * Compares the decimal expansion from ExpandExactly with digits known to be exact, first from a
 * table, then from std::to_chars where the library prints floating-point numbers. Both sides use
 * one form: the magnitude without its sign, an integer part that is "0" below 1, and a fraction
 * without trailing zeros, empty for a whole number. Reference brings the library's padded text to
 * that form.
 */
#include "solver/exact_decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/support/extended_limits.h"

namespace {

TEST(ExactDecimal, WorkedExamples) {
    // 2^-n has exactly n fraction digits, so the row for 2^-64 lists 64, of which the 19 leading
    // zeros must not be lost.
    const struct {
        long double value;
        std::string integerDigits, fractionDigits;
    } cases[] = {
        {0, "0", ""},
        {-0.0L, "0", ""},
        {1024, "1024", ""},
        {2.5L, "2", "5"},
        {-2.5L, "2", "5"},
        {0xc.ccccccccccccccdp-7L, "0",  // 0.1
         "1000000000000000000013552527156068805425093160010874271392822265625"},
        {0x1p-64L, "0", "0000000000000000000542101086242752217003726400434970855712890625"},
        {0x1p64L, "18446744073709551616", ""},
        {0xffffffffffffffffp0L, "18446744073709551615", ""},
        {123456789012345.59375L, "123456789012345", "59375"},
    };
    for (const auto& c : cases) {
        const DecimalExpansion expansion = ExpandExactly(Extended(c.value));
        EXPECT_EQ(expansion.IntegerDigits, c.integerDigits) << c.value;
        EXPECT_EQ(expansion.FractionDigits, c.fractionDigits) << c.value;
    }
}

// The reference needs floating-point to_chars, which libc++ 13 (emscripten 3.1.6) lacks.
#if defined(__cpp_lib_to_chars)
// libstdc++'s to_chars with a precision prints the exact digits of a long double.
DecimalExpansion Reference(long double value) {
    constexpr int kPrecision = 16500;  // the most fraction digits: those of 2^-16445
    // The greatest value, about 1.19e4932, has 4933 integer digits, and the point takes one more
    // character.
    std::vector<char> buffer(4933 + 1 + kPrecision);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, kPrecision);
    EXPECT_EQ(result.ec, std::errc());
    std::string text(buffer.data(), result.ptr);
    const std::size_t point = text.find('.');
    // to_chars pads the fraction to 16500 digits, so its trailing zeros go: 2.5 leaves "5" and
    // 1024 leaves nothing.
    std::string fraction = text.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return {text.substr(0, point), fraction};
}

TEST(ExactDecimal, MatchesExactPrintingAcrossTheRange) {
    std::vector<Extended> values = {Extended(kExtendedMax),
                                    Extended(kExtendedMin),
                                    Extended(kExtendedTrueMin),
                                    Extended(kExtendedMin - kExtendedTrueMin),
                                    DBL_MAX,
                                    0x1p-1074};
    std::mt19937_64 random(7);
    for (int i = 0; i < 300; ++i) {
        const auto bits = random();
        const Extended significand = ext::ldexp(Extended(bits | 1ull << 63), -64);
        // Exponents from -16444 to 16383 on a significand in [0.5, 1) reach from the least
        // subnormal, 2^-16445, to just under 2^16383.
        values.push_back(ext::ldexp(significand, static_cast<int>(random() % 32828) - 16444));
    }
    for (const Extended& value : values) {
        // Every extended value is a long double too, so printing it shows its exact digits.
        const DecimalExpansion expected = Reference(static_cast<long double>(value));
        const DecimalExpansion actual = ExpandExactly(value);
        EXPECT_EQ(actual.IntegerDigits, expected.IntegerDigits) << static_cast<long double>(value);
        EXPECT_EQ(actual.FractionDigits, expected.FractionDigits)
            << static_cast<long double>(value);
    }
}
#endif

}  // namespace
