#include "solver/bisection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "solver/bit_cast.h"
#include "solver/number_text.h"
#include "solver/plain_bisection.h"
#include "tests/support/zero_one_halvings.h"

namespace {

constexpr long double kRoot = 0.865474033101614447L;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void ExpectSameResult(const BisectionResult& actual, const BisectionResult& expected) {
    EXPECT_EQ(actual.Iterations, expected.Iterations);
    EXPECT_EQ(BitCast<std::uint64_t>(actual.A), BitCast<std::uint64_t>(expected.A));
    EXPECT_EQ(BitCast<std::uint64_t>(actual.B), BitCast<std::uint64_t>(expected.B));
    EXPECT_EQ(BitCast<std::uint64_t>(actual.C), BitCast<std::uint64_t>(expected.C));
    EXPECT_EQ(BitCast<std::uint64_t>(actual.Root), BitCast<std::uint64_t>(expected.Root));
}

TEST(ModelFunction, SignAtTheBinary64NeighboursOfTheRoot) {
    EXPECT_LT(ModelFunction(0.8654740331016144), 0);
    EXPECT_GT(ModelFunction(0.8654740331016145), 0);
    EXPECT_NEAR(ModelFunction(0.8654740331016144), -9.503032e-17, 1e-22);
    EXPECT_NEAR(ModelFunction(0.8654740331016145), 2.390124e-16, 1e-21);
}

TEST(ModelFunction, Values) {
    struct Case {
        double x;
        long double value, tolerance;
    };
    const Case cases[] = {
        {0, -1, 0},
        {-0.0, -1, 0},
        {1, 0.459697694131860282599L, 1e-19L},
        {-1, -1.540302305868139717401L, 1e-19L},
        {2, 8.416146836547142386998L, 1e-18L},
        {4.9406564584124654e-324, -1, 0},
        // Beyond binary64, inside extended: the cube is not rounded to binary64.
        {1e308, 1.0000000000000000329e924L, 1e905L},
        {-1e308, -1.0000000000000000329e924L, 1e905L},
    };
    for (const Case& c : cases) {
        // EXPECT_NEAR would round to binary64.
        EXPECT_LE(std::fabs(ModelFunction(c.x) - c.value), c.tolerance) << "x = " << c.x;
    }
}

// The worked examples: the texts of the three fields, iterations, final ends, the result as a
// binary64 value and the caption it is shown as.
struct WorkedExample {
    const char *A, *B, *E;
    int iterations;
    double finalA, finalB, root;
    const char* caption;
};

const WorkedExample kWorkedExamples[] = {
    {"0", "1", "0.001", 9, 0.865234375, 0.8671875, 0.8662109375, "0.8662109375"},
    {"0", "1", "0.0001", 13, 0.8653564453125, 0.865478515625, 0.86541748046875, "0.86541748046875"},
    {"0", "1", "0.000001", 19, 0.8654727935791016, 0.8654747009277344, 0.865473747253418,
     "0.86547374725341"},
    {"0", "1", "1e-9", 29, 0.8654740322381258, 0.865474034100771, 0.8654740331694484,
     "0.86547403316944"},
    {"0", "1", "1e-10", 33, 0.865474033053033, 0.8654740331694484, 0.8654740331112407,
     "0.86547403311124"},
    {"0", "1", "1e-15", 49, 0.8654740331016129, 0.8654740331016146, 0.8654740331016137,
     "0.86547403310161"},
    {"0", "1", "6e-17", 53, 0.8654740331016144, 0.8654740331016145, 0.8654740331016144,
     "0.86547403310161"},
    {"-1", "2", "0.1", 4, 0.6875, 0.875, 0.78125, "0.78125"},
    {"-10", "10", "0.001", 14, 0.8642578125, 0.865478515625, 0.8648681640625, "0.8648681640625"},
    {"-1e308", "1e308", "0.001", 1034, 0.8648236285994787, 0.865910090444453, 0.8653668595219659,
     "0.86536685952196"},
    {"0", "1", "0.25", 2, 0.75, 1, 0.875, "0.875"},
    {"0", "1", "10", 1, 0.5, 1, 0.75, "0.75"},
    {"2", "1", "0.5", 1, 1.5, 1, 1.25, "1.25"},
    {"5", "-5", "1", 1, 5, 0, 2.5, "2.5"},
    {"1", "1", "0.1", 1, 1, 1, 1, "1"},
    {"0", "0", "1", 1, 0, 0, 0, "0"},
    {"0.9", "1", "0.01", 3, 0.9875, 1, 0.99375, "0.99375"},
    {"0", "0.5", "0.001", 8, 0.498046875, 0.5, 0.4990234375, "0.4990234375"},
    {"-3", "-2", "0.001", 9, -2.001953125, -2, -2.0009765625, "-2.0009765625"},
    {"100", "200", "1", 6, 198.4375, 200, 199.21875, "199.21875"},
    {"0.000001", "0.000001", "1", 1, 0.000001, 0.000001, 1e-6, "1E-6"},
    {"1e20", "1e20", "1", 1, 1e20, 1e20, 1e20, "1E20"},
};

std::string WithDecimalComma(std::string text) {
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// A, B and E of a row as the solve stores them from its fields' texts.
std::tuple<double, double, double> ReadFields(const WorkedExample& row) {
    const TFormatSettings point{U'.', U','};
    return {StoreReal(StrToFloat(row.A, point)), StoreReal(StrToFloat(row.B, point)),
            StoreReal(StrToFloat(row.E, point))};
}

TEST(Bisect, WorkedExamples) {
    const TFormatSettings point{U'.', U','};
    const TFormatSettings comma{U',', U'\u00A0'};
    for (const WorkedExample& row : kWorkedExamples) {
        SCOPED_TRACE(testing::Message() << "A " << row.A << ", B " << row.B << ", E " << row.E);
        const auto [A, B, E] = ReadFields(row);
        const BisectionResult result = Bisect(A, B, E);
        EXPECT_EQ(result.Iterations, row.iterations);
        EXPECT_EQ(result.A, row.finalA);
        EXPECT_EQ(result.B, row.finalB);
        EXPECT_EQ(result.Root, row.root);
        EXPECT_EQ(FloatToStr(result.Root, point), row.caption);
        // The last midpoint is the end it replaced.
        EXPECT_TRUE(result.C == result.A || result.C == result.B);
        ExpectSameResult(result, PlainBisect(A, B, E));

        const BisectionResult withComma =
            Bisect(StoreReal(StrToFloat(WithDecimalComma(row.A), comma)),
                   StoreReal(StrToFloat(WithDecimalComma(row.B), comma)),
                   StoreReal(StrToFloat(WithDecimalComma(row.E), comma)));
        EXPECT_EQ(FloatToStr(withComma.Root, comma), WithDecimalComma(row.caption));
    }
}

// Inputs on which the stop test alone would never pass: the loop ends once an iteration
// leaves the interval as it was.
TEST(Bisect, EndsWhenTheIntervalStopsShrinking) {
    struct Case {
        double A, B, E;
        int iterations;
        double finalA, finalB, root;
    };
    const Case cases[] = {
        // Below half the spacing at the root (2^-54): the two neighbours of the root remain.
        {0, 1, 5e-17, 54, 0.8654740331016144, 0.8654740331016145, 0.8654740331016144},
        {0, 1, 0, 54, 0.8654740331016144, 0.8654740331016145, 0.8654740331016144},
        {0, 1, -1, 54, 0.8654740331016144, 0.8654740331016145, 0.8654740331016144},
        {0, 1, -kInf, 54, 0.8654740331016144, 0.8654740331016145, 0.8654740331016144},
        {0, 1, 4.9406564584124654e-324, 54, 0.8654740331016144, 0.8654740331016145,
         0.8654740331016144},
        {1, 1, 0, 1, 1, 1, 1},
        {1, 1, -1, 1, 1, 1, 1},
        {0, 0, 0, 1, 0, 0, 0},
        // A > B: with E = 0 the first negative half-width ends it; with E < 0 it goes on until
        // the ends meet at the old B.
        {2, 1, 0, 1, 1.5, 1, 1.25},
        {2, 1, -1, 54, 1, 1, 1},
        // The widest intervals, without a NaN or an overflow on the way.
        {-DBL_MAX, DBL_MAX, 0, 1079, 0.8654740331016144, 0.8654740331016145, 0.8654740331016144},
        {DBL_MAX, -DBL_MAX, -DBL_MAX, 1079, 0.8654740331016145, 0.8654740331016144,
         0.8654740331016144},
        // No sign change: closing in on B through the subnormals, the longest runs there are.
        {-DBL_MAX, 0, 0, 2100, 0, 0, 0},
        {-DBL_MAX, 4.9406564584124654e-324, 0, 2098, 0, 4.9406564584124654e-324, 0},
        {DBL_MAX, DBL_MAX, 0, 1, DBL_MAX, DBL_MAX, DBL_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A " << c.A << ", B " << c.B << ", E " << c.E);
        const BisectionResult result = Bisect(c.A, c.B, c.E);
        EXPECT_EQ(result.Iterations, c.iterations);
        EXPECT_LE(result.Iterations, BisectIterationBound);
        EXPECT_EQ(result.A, c.finalA);
        EXPECT_EQ(result.B, c.finalB);
        EXPECT_EQ(result.Root, c.root);
        ExpectSameResult(result, PlainBisect(c.A, c.B, c.E));
    }
}

// Infinite or NaN inputs never reach the program, but the loop ends on them too.
TEST(Bisect, EndsOnNonFiniteInputs) {
    struct Case {
        double A, B, E;
    };
    const Case cases[] = {
        {-kInf, kInf, 0},  {0, kInf, 0},     {-kInf, 0, 0}, {kInf, kInf, 0},
        {5, -kInf, 0},     {kNaN, 1, 0},     {0, kNaN, 0},  {0, 1, kNaN},
        {-kInf, kInf, -1}, {kInf, -kInf, 0}, {0, 1, kInf},  {-1e308, 1e308, -kInf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "A " << c.A << ", B " << c.B << ", E " << c.E);
        const BisectionResult result = Bisect(c.A, c.B, c.E);
        EXPECT_LE(result.Iterations, std::isfinite(c.A) && std::isfinite(c.B) ? 1079 : 1);
        ExpectSameResult(result, PlainBisect(c.A, c.B, c.E));
    }
}

// Random (A, B, E) over every magnitude, from a fixed seed so a failure repeats.
class RandomInputs {
  public:
    explicit RandomInputs(std::uint64_t seed) : bits_(seed) {}

    // A finite binary64 value of any sign and magnitude, or one of the size of the root.
    double End() {
        switch (bits_() % 4) {
            case 0:
                return AnyFinite();
            case 1:
                return Uniform(-10, 10);
            case 2:
                return Uniform(0.5, 1.25);
            default:
                return std::ldexp(Uniform(-1, 1), static_cast<int>(bits_() % 120) - 60);
        }
    }

    double Tolerance() {
        switch (bits_() % 7) {
            case 0:
                return 0;
            case 1:
                return -std::fabs(AnyFinite());
            case 2:  // subnormal
                return BitCast<double>(bits_() & 0x000F'FFFF'FFFF'FFFF);
            case 3:  // below the spacing of the numbers near the root
                return std::ldexp(Uniform(0, 1), -54 - static_cast<int>(bits_() % 1000));
            case 4:
                return std::ldexp(Uniform(0, 1), -static_cast<int>(bits_() % 54));
            case 5:  // huge
                return std::ldexp(Uniform(0.5, 1), static_cast<int>(bits_() % 1024));
            default:
                return std::fabs(AnyFinite());
        }
    }

  private:
    double AnyFinite() {
        for (;;) {
            const double value = BitCast<double>(bits_());
            if (std::isfinite(value)) return value;
        }
    }
    double Uniform(double low, double high) {
        return low + (high - low) * std::ldexp(static_cast<double>(bits_() >> 11), -53);
    }

    std::mt19937_64 bits_;
};

// The spacing of binary64 values at x.
double Ulp(double x) {
    const double magnitude = std::fabs(x);
    return std::nextafter(magnitude, kInf) - magnitude;
}

// Every call ends within the bound; with A <= B the result lies within E of the root when the
// interval holds it, and within E of B otherwise (each up to the rounding of the result).
// Calls check(A, B, E) for `count` inputs drawn from `seed`, up to the first that fails, and
// names that one (a trace for every input would slow the million down more than twofold).
template <class Check>
void ForRandomInputs(std::uint64_t seed, int count, const Check& check) {
    RandomInputs random(seed);
    for (int i = 0; i < count; ++i) {
        const double A = random.End();
        const double B = random.End();
        const double E = random.Tolerance();
        check(A, B, E);
        if (testing::Test::HasFailure()) {
            ADD_FAILURE() << "for A " << A << ", B " << B << ", E " << E;
            return;
        }
    }
}

TEST(Bisect, RandomInputsEndWithinTheBoundNearTheirTarget) {
    ForRandomInputs(20240601, 1'000'000, [](double A, double B, double E) {
        const BisectionResult result = Bisect(A, B, E);
        ASSERT_LE(result.Iterations, BisectIterationBound);
        if (A > B) return;
        const bool holdsRoot = A < kRoot && kRoot < B;
        const long double target = holdsRoot ? kRoot : B;
        const double reach = std::max(E, 0.0);
        const long double slack = reach + 2 * Ulp(std::max(std::fabs(B), reach));
        ASSERT_LE(std::fabs(result.Root - target), slack)
            << (holdsRoot ? "root inside" : "root outside");
    });
}

std::vector<BisectionStep> StepsOfBisect(double A, double B, double E) {
    std::vector<BisectionStep> steps;
    const BisectionResult result =
        BisectStepByStep(A, B, E, [&steps](const BisectionStep& step) { steps.push_back(step); });
    ExpectSameResult(result, Bisect(A, B, E));
    return steps;
}

std::vector<BisectionStep> StepsOfThePlainLoop(double A, double B, double E) {
    std::vector<BisectionStep> steps;
    PlainBisect(A, B, E, ModelFunction,
                [&steps](const BisectionStep& step) { steps.push_back(step); });
    return steps;
}

void ExpectSameSteps(const std::vector<BisectionStep>& actual,
                     const std::vector<BisectionStep>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        EXPECT_EQ(actual[i].Number, expected[i].Number);
        EXPECT_EQ(BitCast<std::uint64_t>(actual[i].A), BitCast<std::uint64_t>(expected[i].A));
        EXPECT_EQ(BitCast<std::uint64_t>(actual[i].B), BitCast<std::uint64_t>(expected[i].B));
        EXPECT_EQ(BitCast<std::uint64_t>(actual[i].C), BitCast<std::uint64_t>(expected[i].C));
        EXPECT_EQ(actual[i].SignOfFC, expected[i].SignOfFC);
    }
}

TEST(BisectStepByStep, HalvingsOfZeroOne) {
    ExpectSameSteps(StepsOfBisect(0, 1, 0.001), kHalvingsOfZeroOne);
}

// Every worked example, the widest and those that stop on an unchanged interval among them, then
// random inputs: the steps seen are the plain loop's, f(C)'s sign taken from f itself.
TEST(BisectStepByStep, StepsAreThePlainLoops) {
    for (const WorkedExample& row : kWorkedExamples) {
        SCOPED_TRACE(testing::Message() << "A " << row.A << ", B " << row.B << ", E " << row.E);
        const auto [A, B, E] = ReadFields(row);
        const std::vector<BisectionStep> steps = StepsOfBisect(A, B, E);
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(row.iterations));
        ExpectSameSteps(steps, StepsOfThePlainLoop(A, B, E));
    }
    for (const auto& [A, B, E] : {std::tuple{0.0, 1.0, 0.0}, {-DBL_MAX, 0.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "A " << A << ", B " << B << ", E " << E);
        ExpectSameSteps(StepsOfBisect(A, B, E), StepsOfThePlainLoop(A, B, E));
    }
    ForRandomInputs(11, 2'000, [](double A, double B, double E) {
        ExpectSameSteps(StepsOfBisect(A, B, E), StepsOfThePlainLoop(A, B, E));
    });
}

TEST(SameSignAtEnds, TellsAnIntervalWithoutSignChange) {
    const struct {
        double A, B;
        bool same;
    } cases[] = {
        // No sign change: the interval closes in on B.
        {0.9, 1, true},
        {0, 0.5, true},
        {-3, -2, true},
        {100, 200, true},
        {2, 3, true},
        {1, 1, true},
        {-DBL_MAX, -1e-300, true},
        // A true bracket, in either order, and the binary64 neighbours of the root.
        {0, 1, false},
        {1, 0, false},
        {-1e308, 1e308, false},
        {0.8654740331016144, 0.8654740331016145, false},
        // f has no sign at an infinite end.
        {0, kInf, false},
        {kNaN, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameSignAtEnds(c.A, c.B), c.same) << "A " << c.A << ", B " << c.B;
}

TEST(Bisect, RandomInputsGiveThePlainLoopsResults) {
    ForRandomInputs(7, 20'000, [](double A, double B, double E) {
        ExpectSameResult(Bisect(A, B, E), PlainBisect(A, B, E));
    });
}

}  // namespace
