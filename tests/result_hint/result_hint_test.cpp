// The hint text of a result: the iterations and the final ends, written as the caption is.
#include "app/result_hint.h"

#include <gtest/gtest.h>

namespace {

constexpr TFormatSettings kPoint{U'.', U','};
constexpr TFormatSettings kComma{U',', U'\u00A0'};

struct HintCase {
    const char* name;
    BisectionResult result;
    TFormatSettings settings;
    const char* hint;
    friend void PrintTo(const HintCase& tested, std::ostream* out) { *out << tested.name; }
};

class ResultHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(ResultHintTest, WritesIterationsAndFinalEnds) {
    EXPECT_EQ(ResultHint(GetParam().result, false, GetParam().settings), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultHintTest,
    testing::Values(
        HintCase{"RootInZeroOne",
                 {0.865234375, 0.8671875, 0.865234375, 0.8662109375, 9},
                 kPoint,
                 "Итераций: 9\n[0.865234375; 0.8671875]"},
        // The ends' own "," stays apart from the "; " between them.
        HintCase{"CommaSeparator", {0.5, 1, 0.5, 0.75, 1}, kComma, "Итераций: 1\n[0,5; 1]"},
        // Shown as the solve left them, the larger end first.
        HintCase{"AAboveB", {5, 0, 0, 2.5, 1}, kPoint, "Итераций: 1\n[5; 0]"},
        HintCase{"Negative",
                 {-2.001953125, -2, -2, -2.0009765625, 9},
                 kPoint,
                 "Итераций: 9\n[-2.001953125; -2]"},
        HintCase{"ExponentForms", {1e-6, 1e20, 1e20, 5e19, 1}, kComma, "Итераций: 1\n[1E-6; 1E20]"},
        // Ends with more digits than the caption shows are cut as the caption is.
        HintCase{"Widest",
                 {0.8648236285994787, 0.865910090444453, 0.865910090444453, 0.86536685952196, 1034},
                 kComma,
                 "Итераций: 1034\n[0,86482362859947; 0,86591009044445]"}),
    [](const testing::TestParamInfo<HintCase>& tested) { return tested.param.name; });

// A third line, in either separator, where f has one sign at both ends.
TEST(ResultHint, SaysWhenTheIntervalHeldNoSignChange) {
    const std::string line = "\nСмены знака нет: X — не корень, а конец интервала";
    EXPECT_EQ(ResultHint({0.9875, 1, 0.9875, 0.99375, 3}, true, kPoint),
              "Итераций: 3\n[0.9875; 1]" + line);
    EXPECT_EQ(ResultHint({-2.001953125, -2, -2, -2.0009765625, 9}, true, kComma),
              "Итераций: 9\n[-2,001953125; -2]" + line);
}

// The overload without settings follows the process-wide ones, as the caption does.
TEST(ResultHint, FollowsTheDefaultSeparators) {
    const BisectionResult result = Bisect(0, 1, 0.001);
    const TFormatSettings started = DefaultFormatSettings();
    SetDefaultFormatSettings(kComma);
    const std::string hint = ResultHint(result, false);
    SetDefaultFormatSettings(started);
    EXPECT_EQ(hint, "Итераций: 9\n[0,865234375; 0,8671875]");
}

}  // namespace
