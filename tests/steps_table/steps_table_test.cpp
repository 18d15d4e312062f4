// The table of halvings: a header, then each step's number, ends, midpoint and sign of f(C),
// written as the result is.
#include "app/steps_table.h"

#include <gtest/gtest.h>

#include "tests/support/zero_one_halvings.h"

namespace {

constexpr TFormatSettings kPoint{U'.', U','};
constexpr TFormatSettings kComma{U',', U'\u00A0'};

TEST(StepsTable, HalvingsOfZeroOneInEitherSeparator) {
    EXPECT_EQ(StepsTable(kHalvingsOfZeroOne, kPoint), kHalvingsOfZeroOneTable);
    EXPECT_EQ(StepsTable(kHalvingsOfZeroOne, kComma),
              "Шаг\tA\tB\tC\tЗнак f(C)\n"
              "1\t0\t1\t0,5\t-1\n"
              "2\t0,5\t1\t0,75\t-1\n"
              "3\t0,75\t1\t0,875\t1\n"
              "4\t0,75\t0,875\t0,8125\t-1\n"
              "5\t0,8125\t0,875\t0,84375\t-1\n"
              "6\t0,84375\t0,875\t0,859375\t-1\n"
              "7\t0,859375\t0,875\t0,8671875\t1\n"
              "8\t0,859375\t0,8671875\t0,86328125\t-1\n"
              "9\t0,86328125\t0,8671875\t0,865234375\t-1\n");
}

// Values are cut to the result's 15 digits and take its exponent form; a step with no sign of
// f(C) (an infinite end) shows 0; no steps leave the header alone.
TEST(StepsTable, WritesValuesAsTheResultIs) {
    EXPECT_EQ(
        StepsTable({{1034, 0.8648236285994787, 0.865910090444453, 0.865910090444453, 1}}, kComma),
        "Шаг\tA\tB\tC\tЗнак f(C)\n1034\t0,86482362859947\t0,86591009044445\t0,86591009044445\t1\n");
    EXPECT_EQ(StepsTable({{1, -1e308, 1e-6, -5e307, -1}, {2, 0, 1e300, 5e299, 0}}, kPoint),
              "Шаг\tA\tB\tC\tЗнак f(C)\n1\t-1E308\t1E-6\t-5E307\t-1\n2\t0\t1E300\t5E299\t0\n");
    EXPECT_EQ(StepsTable({}, kPoint), "Шаг\tA\tB\tC\tЗнак f(C)\n");
}

// The overload without settings follows the process-wide ones, as the result does.
TEST(StepsTable, FollowsTheDefaultSeparators) {
    const TFormatSettings started = DefaultFormatSettings();
    SetDefaultFormatSettings(kComma);
    const std::string table = StepsTable({{1, 0, 1, 0.5, -1}});
    SetDefaultFormatSettings(started);
    EXPECT_EQ(table, "Шаг\tA\tB\tC\tЗнак f(C)\n1\t0\t1\t0,5\t-1\n");
}

}  // namespace
