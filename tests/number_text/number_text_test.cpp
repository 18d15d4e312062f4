/*
 * Tests the way a number takes from text to storage and back: TextToFloat and StrToFloat read a
 * text into an extended value, StoreReal narrows that to binary64, and FloatToStr writes either
 * type. Most cases are table rows; ExpectRead puts each reading row through both readers and,
 * where the row speaks of the stored value, on through StoreReal. A seeded random test closes the
 * circle by reading back what was written. The settings are passed explicitly except in the last
 * test, which changes the shared defaults and must put them back.
 */
#include "solver/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "tests/support/extended_limits.h"

namespace {

// The decimal separator comes first in the pair, the thousands separator second.
const TFormatSettings kPointComma{U'.', U','};
const TFormatSettings kCommaNoBreakSpace{U',', U'\u00A0'};

// What reading a text should give.
struct Read {
    // The two overflows happen at different steps. StoreOverflows means that the text reads well
    // as an extended value and only StoreReal throws, as for 1e400; Overflow means that the
    // reading itself throws, as for 1e5000. Rejected is a matter of syntax: TextToFloat returns
    // false and StrToFloat throws EConvertError.
    enum Kind { Value, StoresAs, StoreOverflows, Rejected, Overflow } kind;
    long double value = 0;  // Value: the value read; StoresAs: the binary64 value stored
};

Read Is(long double value) {
    return {Read::Value, value};
}
// Widening the double to long double is exact, so the row still holds precisely the binary64 value
// to compare with.
Read StoresAs(double stored) {
    return {Read::StoresAs, stored};
}
const Read kStoreOverflows{Read::StoreOverflows};
const Read kRejected{Read::Rejected};
const Read kOverflow{Read::Overflow};

// Equal, a zero's sign included.
::testing::AssertionResult SameValue(long double actual, long double expected) {
    // The == operator takes 0 and -0 for equal, so the sign bits are compared as well. A NaN
    // equals nothing, itself included, and therefore fails here.
    if (actual == expected && std::signbit(actual) == std::signbit(expected)) {
        return ::testing::AssertionSuccess();
    }
    char text[128];
    // Hexadecimal output shows a difference in the last bit, which a rounded decimal could hide.
    std::snprintf(text, sizeof text, "read %La, expected %La", actual, expected);
    return ::testing::AssertionFailure() << text;
}

// Checks TextToFloat and StrToFloat against one expectation.
void ExpectRead(const std::string& text, const TFormatSettings& settings, const Read& expected) {
    SCOPED_TRACE("text \"" + text + "\"");
    // 42 marks the variable as untouched: after a rejection it must still be there, which shows
    // that TextToFloat writes no partial result.
    long double value = 42;
    switch (expected.kind) {
        case Read::Rejected:
            EXPECT_FALSE(TextToFloat(text, value, settings));
            EXPECT_EQ(value, 42) << "a rejected text must leave the value alone";
            try {
                StrToFloat(text, settings);
                ADD_FAILURE() << "no EConvertError";
            } catch (const EConvertError& error) {
                // The message must quote the text as it was passed, blanks included, not the
                // trimmed form that the reader works on.
                EXPECT_EQ(std::string(error.what()), '"' + text + "\" is an invalid float");
            }
            return;
        case Read::Overflow:
            EXPECT_THROW(TextToFloat(text, value, settings), EOverflow);
            EXPECT_THROW(StrToFloat(text, settings), EOverflow);
            return;
        default:
            break;
    }
    // A failed ASSERT leaves the function at once, so the checks below don't judge a value that
    // was never read.
    ASSERT_TRUE(TextToFloat(text, value, settings));
    // The two readers must agree to the last bit and in the sign of a zero; the checks that follow
    // then need only one of the results.
    EXPECT_TRUE(SameValue(StrToFloat(text, settings), value));
    switch (expected.kind) {
        case Read::Value:
            EXPECT_TRUE(SameValue(value, expected.value));
            break;
        case Read::StoresAs:
            // The row gives the value after narrowing, so the extended value read may differ from
            // it: 1e-400 is not zero in extended, but stores as 0.
            EXPECT_TRUE(SameValue(StoreReal(value), expected.value));
            break;
        default:
            // Only StoreOverflows gets this far, since Rejected and Overflow returned from the
            // first switch.
            EXPECT_THROW(StoreReal(value), EOverflow);
    }
}

// --- Reading -----------------------------------------------------------------------------

// How a table row is named in the test list: by its text in quotes, or by `name` where the text
// would not print legibly (control characters, long runs, invisible spaces).
void PrintRowName(const std::string& text, const char* name, std::ostream* out) {
    if (name) {
        *out << name;
    } else {
        *out << '"' << text << '"';
    }
}

struct ReadingRow {
    // Each text is read under both pairs of separators, so one row shows what depends on them:
    // "0.001" is a number with the point and rejected with the comma, while "1E3" reads the same
    // under both.
    std::string text;
    Read withPointComma;
    Read withCommaNoBreakSpace;
    const char* name = nullptr;
    friend void PrintTo(const ReadingRow& row, std::ostream* out) {
        PrintRowName(row.text, row.name, out);
    }
};

class ReadingTable : public ::testing::TestWithParam<ReadingRow> {};

TEST_P(ReadingTable, ReadsAsTheTableSays) {
    ExpectRead(GetParam().text, kPointComma, GetParam().withPointComma);
    ExpectRead(GetParam().text, kCommaNoBreakSpace, GetParam().withCommaNoBreakSpace);
}

const long double kOneThousandth = 0x83126e978d4fdf3bp-73L;  // 1/1000, one rounding

// The last rows sit on limits. DBL_MAX is about 1.79769313486231571e308 and the tie with 2^1024
// about 1.79769313486231581e308, so 1.7976931348623158e308 still stores as DBL_MAX while
// 1.7976931348623159e308 lies past the tie and overflows. A text of 255 digits is read and one of
// 256 is rejected, though its value would fit easily.
INSTANTIATE_TEST_SUITE_P(
    NumberText, ReadingTable,
    ::testing::Values(
        ReadingRow{"0.001", Is(kOneThousandth), kRejected},
        ReadingRow{"0,001", kRejected, Is(kOneThousandth)},
        ReadingRow{" 0.5 ", Is(0.5L), kRejected}, ReadingRow{"+.5e+1", Is(5), kRejected},
        ReadingRow{"5.", Is(5), kRejected}, ReadingRow{"1E3", Is(1000), Is(1000)},
        ReadingRow{"007", Is(7), Is(7)}, ReadingRow{"-0", Is(-0.0L), Is(-0.0L)},
        ReadingRow{"1,000.5", kRejected, kRejected}, ReadingRow{"1.5.2", kRejected, kRejected},
        ReadingRow{"1 5", kRejected, kRejected}, ReadingRow{"", kRejected, kRejected},
        ReadingRow{"   ", kRejected, kRejected}, ReadingRow{"abc", kRejected, kRejected},
        ReadingRow{"+", kRejected, kRejected}, ReadingRow{"1e", kRejected, kRejected},
        ReadingRow{"e5", kRejected, kRejected}, ReadingRow{"Inf", kRejected, kRejected},
        ReadingRow{"0x10", kRejected, kRejected}, ReadingRow{".", kRejected, kRejected},
        ReadingRow{"1e400", kStoreOverflows, kStoreOverflows},
        ReadingRow{"1e-400", StoresAs(0.0), StoresAs(0.0)},
        ReadingRow{"1.7976931348623158e308", StoresAs(DBL_MAX), kRejected},
        ReadingRow{"1.7976931348623159e308", kStoreOverflows, kRejected},
        ReadingRow{"1e5000", kOverflow, kOverflow},
        ReadingRow{std::string(255, '1'), StoresAs(1.1111111111111111e254),
                   StoresAs(1.1111111111111111e254), "255_digits_read"},
        ReadingRow{std::string(256, '1'), kRejected, kRejected, "256_digits_rejected"}));

// The checks, the trimming and the syntax around them, with one pair of separators each.
struct ReadingCase {
    TFormatSettings settings;
    std::string text;
    Read expected;
    const char* name = nullptr;
    // The separators are printed too because the same text occurs in several rows with different
    // ones: "1,5" is rejected with point and comma but read with a comma as the decimal separator.
    friend void PrintTo(const ReadingCase& row, std::ostream* out) {
        PrintRowName(row.text, row.name, out);
        *out << " with U+" << std::hex << std::uppercase
             << static_cast<std::uint32_t>(row.settings.DecimalSeparator) << " and U+"
             << static_cast<std::uint32_t>(row.settings.ThousandSeparator);
    }
};

class ReadingEdges : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingEdges, Read) {
    ExpectRead(GetParam().text, GetParam().settings, GetParam().expected);
}

// Where both separators are the same character it counts as the decimal one, so "1,5" with two
// commas is 1.5. Grouping is not accepted even when it is well formed. Blanks and control
// characters up to U+001F are trimmed from the ends, U+007F is not, and the limit of 255 applies
// after trimming: the row of 255 digits within blanks is 257 characters long and still reads. A
// point needs a digit on at least one side, so "-.5E-1" reads and "-.e1" does not.
INSTANTIATE_TEST_SUITE_P(
    Separators, ReadingEdges,
    ::testing::Values(
        ReadingCase{kCommaNoBreakSpace, "1.5", kRejected},
        ReadingCase{kPointComma, "1,5", kRejected},
        // The checks look at the text before it is trimmed.
        ReadingCase{{U',', U' '}, " 1,5", kRejected}, ReadingCase{{U',', U' '}, "1,5", Is(1.5L)},
        ReadingCase{{U',', U','}, "1,5", Is(1.5L)}, ReadingCase{{U'.', U'.'}, "1.5", Is(1.5L)},
        ReadingCase{kCommaNoBreakSpace, "1,5,5", kRejected},
        ReadingCase{kCommaNoBreakSpace, "1\u00A0000", kRejected,
                    "no_break_space_grouping_rejected"},
        ReadingCase{kPointComma, "\t2.5\n", Is(2.5L), "tab_and_newline_trimmed"},
        ReadingCase{kPointComma, "\r\v\f 2.5\x01\x1f", Is(2.5L), "control_characters_trimmed"},
        ReadingCase{kPointComma, " " + std::string(255, '1') + "\t",
                    StoresAs(1.1111111111111111e254), "255_digits_within_blanks_trimmed"},
        ReadingCase{kPointComma, "1.5\x7f", kRejected, "delete_character_not_trimmed"},
        ReadingCase{kPointComma, "--1", kRejected}, ReadingCase{kPointComma, "+-1", kRejected},
        ReadingCase{kPointComma, "1e+-5", kRejected}, ReadingCase{kPointComma, "1e5.0", kRejected},
        ReadingCase{kPointComma, "-.e1", kRejected},
        ReadingCase{kPointComma, "-.5E-1", Is(-0xc.ccccccccccccccdp-8L)}));

// Separators are whole characters: sequences that share a first byte with a separator are
// other characters, and a multi-byte decimal separator is replaced as a whole.
INSTANTIATE_TEST_SUITE_P(
    MultiByteSeparators, ReadingEdges,
    ::testing::Values(
        // Arabic decimal and thousands separators: D9 AB and D9 AC.
        ReadingCase{{U'\u066B', U'\u066C'}, "1\u066B5", Is(1.5L), "arabic_decimal_read"},
        ReadingCase{{U'\u066B', U'\u066C'}, "1\u066C000", kRejected, "arabic_grouping_rejected"},
        ReadingCase{
            {U'\u066B', U'\u066C'}, "1\u066B5\u066B5", kRejected, "two_arabic_decimals_rejected"},
        ReadingCase{{U'\u066B', U'\u066C'}, "1.5", kRejected},
        // A middle dot (C2 B7) beside the no-break space (C2 A0).
        ReadingCase{{U'\u00B7', U'\u00A0'}, "-0\u00B725", Is(-0.25L), "middle_dot_decimal_read"},
        // A one dot leader (E2 80 A4) beside the narrow no-break space (E2 80 AF).
        ReadingCase{{U'\u2024', U'\u202F'}, "2\u20245", Is(2.5L), "one_dot_leader_decimal_read"},
        ReadingCase{
            {U',', U'\u202F'}, "1\u202F000", kRejected, "narrow_no_break_space_grouping_rejected"},
        ReadingCase{{U',', U'\u202F'}, "1,5", Is(1.5L)}));

// A 32-bit exponent ends at 2147483647 and -2147483648, and two rows lie one step past these ends.
// Zero digits win over a huge exponent: "0e99999" is 0 and not an overflow. The greatest extended
// value is about 1.1897e4932, which is why 1.18e4932 still reads and 1.2e4932 overflows.
INSTANTIATE_TEST_SUITE_P(
    Range, ReadingEdges,
    ::testing::Values(
        // Exponents beyond 32 bits saturate; wrapped they would read as 1e1, 1e-1 and 1e0.
        ReadingCase{kPointComma, "1e4294967297", kOverflow},
        ReadingCase{kPointComma, "1e-4294967297", Is(0)},
        ReadingCase{kPointComma, "1e2147483648", kOverflow},
        ReadingCase{kPointComma, "5e-2147483649", Is(0)},
        ReadingCase{kPointComma, "1e" + std::string(200, '9'), kOverflow,
                    "200_digit_exponent_overflows"},
        // Below the extended range: zero with its sign, however far below.
        ReadingCase{kPointComma, "1e-9999", Is(0)}, ReadingCase{kPointComma, "-1e-9999", Is(-0.0L)},
        ReadingCase{kPointComma, "0e99999", Is(0)}, ReadingCase{kPointComma, "-0e99999", Is(-0.0L)},
        ReadingCase{kPointComma, "-0e99999999999", Is(-0.0L)},
        ReadingCase{kPointComma, "1e-5000", Is(0)},
        // Beyond it: an overflow, either sign; just inside it: a value.
        ReadingCase{kPointComma, "-1e5000", kOverflow},
        ReadingCase{kPointComma, "1.2e4932", kOverflow},
        ReadingCase{kPointComma, "1.18e4932", Is(0xf.de7f18a68067525p+16380L)}));

// Values built by the steps: digit by digit with two roundings each, and the power of ten as a
// chain of rounded products, split after 4930 factors. Expected values computed independently
// in exact rational arithmetic.
INSTANTIATE_TEST_SUITE_P(
    ValuesByTheSteps, ReadingEdges,
    ::testing::Values(
        ReadingCase{kPointComma, "0.1", Is(0xcccccccccccccccdp-67L)},
        ReadingCase{kPointComma, "123456789012345678901234567890", Is(0xc77487fb61b9f076p+33L)},
        ReadingCase{kPointComma, std::string(255, '1'), Is(0xf27b9f43b8dad616p+780L), "255_digits"},
        ReadingCase{kPointComma, "1e400", Is(0xda763fc8cb9ff9e4p+1265L)},
        ReadingCase{kPointComma, "1e-400", Is(0x95fe7e07c91efafbp-1392L)},
        ReadingCase{kPointComma, "1e4931", Is(0xac23c22116cbf8a4p+16317L)},
        ReadingCase{kPointComma, "123e-4940", Is(0xc469005a48c00000p-16467L)},
        ReadingCase{kPointComma, "2.5e-4950", Is(0xe000000000000000p-16506L)}));

TEST(NumberTextErrors, MessageQuotesTheTextAsPassed) {
    const struct {
        std::string text;
        TFormatSettings settings;
        std::string message;
    } cases[] = {
        {"", kPointComma, "\"\" is an invalid float"},
        {"abc", kPointComma, "\"abc\" is an invalid float"},
        {" 1x ", kPointComma, "\" 1x \" is an invalid float"},
        {"1,5,5", kCommaNoBreakSpace, "\"1,5,5\" is an invalid float"},
    };
    for (const auto& c : cases) {
        try {
            StrToFloat(c.text, c.settings);
            ADD_FAILURE() << "accepted \"" << c.text << "\"";
        } catch (const Exception& error) {
            // Catching the base class Exception is enough here, as ExpectRead already checks that
            // the type is EConvertError.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// --- Storing -----------------------------------------------------------------------------

TEST(StoreReal, RoundsToNearestBinary64) {
    // DBL_MAX is 2^1024 - 2^971 and its neighbours lie 2^971 apart, so adding 2^970 gives the
    // exact midpoint between DBL_MAX and 2^1024. Its 54 significant bits fit the 64 of an extended
    // value, so the sum is not rounded.
    const long double halfUlpAboveMax = static_cast<long double>(DBL_MAX) + 0x1p970L;
    const struct {
        long double value;
        double stored;
    } cases[] = {
        {1.5L, 1.5},
        {0xc.ccccccccccccccdp-7L, 0.1},  // 0.1 in extended
        {1e-400L, 0.0},
        {-1e-400L, -0.0},
        {0x1p-1075L, 0.0},  // a tie between 0 and the least subnormal goes to even
        {-0x1p-1075L, -0.0},
        {0x3p-1076L, 0x1p-1074},
        {0x9.3445b8731587ea3p-1033L, 1e-310},
        {halfUlpAboveMax - 0x1p960L, DBL_MAX},
        {-(halfUlpAboveMax - 0x1p960L), -DBL_MAX},
    };
    // The rows with 2^960 taken off hold the last extended value before the midpoint, since
    // extended values just below 2^1024 are 2^960 apart; they must still round to DBL_MAX. At the
    // other end 0x3p-1076 is three quarters of the least subnormal and rounds up to it. SameValue
    // also sees that a negative value too small to store becomes -0.
    for (const auto& c : cases) EXPECT_TRUE(SameValue(StoreReal(c.value), c.stored)) << c.value;

    // A tie above DBL_MAX rounds to even, which is 2^1024.
    for (const long double overflowing :
         {halfUlpAboveMax, -halfUlpAboveMax, 1e400L, -1e400L, kExtendedMax}) {
        EXPECT_THROW(StoreReal(overflowing), EOverflow) << overflowing;
    }
    // An infinity passed in is stored as an infinity. Only a finite value that rounds beyond
    // DBL_MAX is an overflow.
    EXPECT_EQ(StoreReal(-std::numeric_limits<long double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

// --- Writing -----------------------------------------------------------------------------

struct WritingRow {
    // Long double holds the rows of both suites without loss: a binary64 constant widens exactly,
    // and the binary64 suite narrows it back before writing.
    long double value;
    std::string text;  // with the separator "."
    friend void PrintTo(const WritingRow& row, std::ostream* out) {
        *out << '"' << row.text << '"';
    }
};

// Digits, signs and the E don't depend on the settings, so changing the point is enough to use one
// table for both pairs of separators.
std::string WithComma(std::string text) {
    for (char& c : text) {
        if (c == '.') c = ',';
    }
    return text;
}

class Binary64Writing : public ::testing::TestWithParam<WritingRow> {};

TEST_P(Binary64Writing, WritesAsTheTableSays) {
    // The cast selects the binary64 overload, and the type matters to the result:
    // 1.2345678901234568 is written 1.23456789012346 as a double but 1.23456789012345 as a long
    // double.
    const double value = static_cast<double>(GetParam().value);
    EXPECT_EQ(FloatToStr(value, kPointComma), GetParam().text);
    EXPECT_EQ(FloatToStr(value, kCommaNoBreakSpace), WithComma(GetParam().text));
}

// The rows fix where the forms change. 0.00001 is still written out, while 1.5e-6 turns
// scientific; fifteen integer digits are written out when positive, but with a minus sign they
// turn scientific. Below 1 at most 14 decimals stay and 2/3 ends in 6, not 7. For 2^60 =
// 1152921504606846976 the first 15 digits end in 684 and the 16th is 6, which raises them to 685,
// hence 1.15292150460685E18.
INSTANTIATE_TEST_SUITE_P(
    NumberText, Binary64Writing,
    ::testing::Values(
        WritingRow{0.865234375L, "0.865234375"}, WritingRow{-3, "-3"}, WritingRow{0, "0"},
        WritingRow{-0.0L, "-0"}, WritingRow{20, "20"}, WritingRow{1e-5, "0.00001"},
        WritingRow{1e-4, "0.0001"}, WritingRow{1.5e-6, "1.5E-6"}, WritingRow{-1.5e-6, "-1.5E-6"},
        WritingRow{1e15L, "1E15"}, WritingRow{123456789012345.6, "123456789012346"},
        WritingRow{123456789012345, "123456789012345"},
        WritingRow{-123456789012345, "-1.23456789012345E14"}, WritingRow{999999999999999.9, "1E15"},
        WritingRow{1.0 / 3, "0.33333333333333"}, WritingRow{2.0 / 3, "0.66666666666666"},
        WritingRow{0x1p60L, "1.15292150460685E18"}, WritingRow{0.1 + 0.2, "0.3"},
        WritingRow{0.8662109375L, "0.8662109375"},
        WritingRow{0.86547374725341796875L, "0.86547374725341"},
        WritingRow{0.8654740330667694, "0.86547403306677"},
        WritingRow{0.00012345678901234, "0.00012345678901"},
        WritingRow{9.99999999999999e-6, "1E-5"}, WritingRow{99999.99999999999, "100000"},
        WritingRow{1.2345678901234568, "1.23456789012346"},
        WritingRow{-2.0009765625L, "-2.0009765625"},
        // The nearest binary64 to 1e-310 is 9.99999999999996944e-311.
        WritingRow{1e-310, "9.99999999999997E-311"}, WritingRow{DBL_MAX, "1.79769313486232E308"},
        WritingRow{999999999999999, "999999999999999"},
        WritingRow{-999999999999999, "-9.99999999999999E14"},
        // Carries: below 1 up to "1", in the scientific form up to the next exponent.
        WritingRow{1 - 0x1p-53L, "1"}, WritingRow{9.999999999999999e-7, "1E-6"},
        WritingRow{-99999999999999.99, "-1E14"},
        // 16 integer digits or more: 15 of them, raised by the 16th.
        WritingRow{0x1p53L, "9.00719925474099E15"},
        WritingRow{0x1p-1074L, "4.94065645841247E-324"}));

class ExtendedWriting : public ::testing::TestWithParam<WritingRow> {};

TEST_P(ExtendedWriting, WritesAsTheTableSays) {
    // No cast here, so the long double overload runs. Rows shared with the binary64 table may
    // expect another text: 99999.99999999999 keeps its nines here and becomes 100000 there.
    EXPECT_EQ(FloatToStr(GetParam().value, kPointComma), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberText, ExtendedWriting,
    ::testing::Values(WritingRow{-3, "-3"}, WritingRow{-1, "-1"}, WritingRow{1, "1"},
                      WritingRow{3, "3"}, WritingRow{5, "5"}, WritingRow{-10, "-10"},
                      WritingRow{0, "0"}, WritingRow{10, "10"}, WritingRow{20, "20"},
                      WritingRow{-0.0L, "-0"},
                      WritingRow{123456789012345.59375L, "123456789012345.59"},
                      WritingRow{999999999999999.875L, "999999999999999.88"},
                      WritingRow{1.2345678901234568, "1.23456789012345"},
                      WritingRow{99999.99999999999, "99999.9999999999"},
                      WritingRow{0.8654740330667694, "0.86547403306676"},
                      WritingRow{9.99999999999999e-6, "9.99999999999999E-6"},
                      // Negative with 15 integer digits: scientific, rounded at 15 digits.
                      WritingRow{-123456789012345.59375L, "-1.23456789012346E14"},
                      WritingRow{9999999999999999.0L, "1E16"},
                      WritingRow{kExtendedMax, "1.18973149535723E4932"},
                      // 0.1 and 1/3 in extended
                      WritingRow{0xc.ccccccccccccccdp-7L, "0.1"},
                      WritingRow{0xa.aaaaaaaaaaaaaabp-5L, "0.33333333333333"}));

TEST(NumberTextWriting, MultiByteDecimalSeparatorIsOneCharacter) {
    const TFormatSettings arabic{U'\u066B', U'\u066C'};
    // This separator takes two bytes in UTF-8, so 1/3 is written in 16 characters but 17 bytes.
    // Counting bytes would lose the last 3.
    const std::string separator = "\u066B";
    EXPECT_EQ(FloatToStr(0.5, arabic), "0" + separator + "5");
    EXPECT_EQ(FloatToStr(1.5e-6, arabic), "1" + separator + "5E-6");
    // The 16-character cut counts the separator once: 14 decimals stay.
    EXPECT_EQ(FloatToStr(1.0 / 3, arabic), "0" + separator + "33333333333333");
    EXPECT_EQ(FloatToStr(-2.0009765625, arabic), "-2" + separator + "0009765625");
    EXPECT_EQ(FloatToStr(123456789012345.59375L, arabic), "123456789012345" + separator + "59");
}

TEST(NumberTextWriting, InfinitiesAndNaN) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // A positive infinity carries a plus sign, which a positive finite number does not.
    EXPECT_EQ(FloatToStr(kInfinity, kPointComma), "+Inf");
    EXPECT_EQ(FloatToStr(-kInfinity, kPointComma), "-Inf");
    EXPECT_EQ(FloatToStr(static_cast<long double>(kInfinity), kPointComma), "+Inf");
    EXPECT_EQ(FloatToStr(-static_cast<long double>(kInfinity), kPointComma), "-Inf");
    try {
        FloatToStr(std::numeric_limits<double>::quiet_NaN(), kPointComma);
        ADD_FAILURE() << "no EInvalidOp";
    } catch (const EInvalidOp& error) {
        EXPECT_EQ(std::string(error.what()), "Invalid floating point operation");
    }
    // The sign bit of a NaN makes no difference: a negated one raises the same error and is not
    // written with a minus.
    EXPECT_THROW(FloatToStr(-std::numeric_limits<long double>::quiet_NaN(), kPointComma),
                 EInvalidOp);
}

// Any finite value writes as a number text without a thousands separator that reads back
// to within the digits kept: 15 significant ones, or 14 decimals in the fixed form below 1.
template <typename Real>
void ExpectWritesReadably(Real value) {
    const std::string text = FloatToStr(value, kPointComma);
    SCOPED_TRACE(text);
    ASSERT_EQ(text.find(','), std::string::npos);
    // Reading back stays in extended and skips StoreReal on purpose of range: DBL_MAX is written
    // 1.79769313486232E308, which is slightly above DBL_MAX and would overflow when stored.
    long double back = 0;
    ASSERT_TRUE(TextToFloat(text, back, kPointComma));
    const long double magnitude = std::fabs(static_cast<long double>(value));
    // From 1e-5 up to 1 the 14 decimals limit the absolute error, not the relative one.
    // 0.00012345678901234 is written 0.00012345678901, off by about 2.3e-15: that is within 1e-14,
    // but far more than 1e-14 times the value. Elsewhere 15 significant digits keep the error
    // within 1e-14 of the magnitude, and a zero has to come back exactly.
    const long double allowed = magnitude < 1 && magnitude >= 1e-5L ? 1e-14L : 1e-14L * magnitude;
    EXPECT_LE(std::fabs(back - value), allowed);
    // The difference above cannot tell -0 from 0, so the sign is checked separately.
    EXPECT_EQ(std::signbit(back), std::signbit(value));
}

TEST(NumberTextWriting, AnyFiniteValueWritesAReadableText) {
    // The fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937_64 random(20240225);
    for (int i = 0; i < 20000; ++i) {
        const auto bits = random();
        double value;
        // Random bits taken as a double spread over all exponents, subnormals included, where a
        // uniform draw of values would almost never give small ones. Patterns with all exponent
        // bits set are infinities or NaNs and are skipped.
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) ExpectWritesReadably(value);
        // Extended values across the normal range, where reading back is accurate; fewer, as
        // the largest take thousands of digits to write and of factors to read.
        if (i % 4 != 0) continue;
        // Setting the top bit gives a full 64-bit significand, and the scaling by 2^-64 brings it
        // into [0.5, 1).
        const long double significand =
            std::ldexp(static_cast<long double>(bits | 1ull << 63), -64);
        // The exponents run from -16300 to 16299, which keeps the values clear of the subnormals
        // below 2^-16382 and of overflow at 2^16384.
        const int exponent = static_cast<int>(random() % 32600) - 16300;
        // The lowest random bit picks the sign, so about half of the values are negative.
        ExpectWritesReadably((bits & 1 ? -1 : 1) * std::ldexp(significand, exponent));
    }
}

// --- Default settings --------------------------------------------------------------------

TEST(NumberTextDefaults, OverloadsWithoutSettingsUseTheDefaults) {
    // This has to be a copy taken before the change below, as it is what the last line restores.
    // The two checks after it also rely on no earlier test in the same process having left other
    // defaults.
    const TFormatSettings initial = DefaultFormatSettings();
    EXPECT_EQ(initial.DecimalSeparator, U'.');
    EXPECT_EQ(initial.ThousandSeparator, U',');
    EXPECT_EQ(StrToFloat("2.5"), 2.5L);
    EXPECT_EQ(FloatToStr(2.5), "2.5");

    SetDefaultFormatSettings(kCommaNoBreakSpace);
    long double value = 0;
    EXPECT_TRUE(TextToFloat("2,5", value));
    EXPECT_EQ(value, 2.5L);
    EXPECT_THROW(StrToFloat("2.5"), EConvertError);
    EXPECT_EQ(FloatToStr(2.5), "2,5");
    // The overloads for double and long double are separate functions, so each is checked for
    // picking up the new defaults.
    EXPECT_EQ(FloatToStr(2.5L), "2,5");
    // The defaults outlive this test, so they are put back for whatever runs next. The checks
    // above are EXPECT and not ASSERT, so a failed one still lets control reach this line.
    SetDefaultFormatSettings(initial);
}

}  // namespace
