#include "runtime/fpu.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

#if defined(__i386__) || defined(__x86_64__)

namespace {

void LoadX87ControlWord(std::uint16_t controlWord) {
    __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
}

void LoadMxcsr(std::uint32_t mxcsr) {
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
}

// From a 53-bit, round-upward x87 and a flush-to-zero, round-upward SSE unit, the set-up gives
// back full extended precision, round to nearest and gradual underflow, with traps masked.
TEST(SetFloatingPointEnvironment, RestoresPrecisionRoundingAndMaskedTraps) {
    LoadX87ControlWord(0x0A7F);
    LoadMxcsr(0xDF80);
    SetFloatingPointEnvironment();

    volatile long double one = 1;
    volatile long double tiny = 0x1p-63L;
    EXPECT_NE(one + tiny, one) << "64-bit significand";
    volatile long double belowHalfUlp = 0x1p-65L;
    EXPECT_EQ(one + belowHalfUlp, one) << "x87 rounds to nearest";

    volatile double oneD = 1;
    volatile double belowHalfUlpD = 0x1p-54;
    EXPECT_EQ(oneD + belowHalfUlpD, oneD) << "SSE rounds to nearest";
    volatile double smallest = DBL_MIN;
    EXPECT_GT(smallest / 2, 0.0) << "no flush to zero";

    volatile long double zero = 0;
    EXPECT_EQ(one / zero, std::numeric_limits<long double>::infinity())
        << "division by zero gives infinity, not a signal";
    volatile double zeroD = 0;
    EXPECT_NE(zeroD / zeroD, zeroD / zeroD) << "0/0 gives NaN, not a signal";
}

}  // namespace

#else

#include <cfenv>

namespace {

// From rounding upward, the set-up gives back round to nearest for binary64, with gradual
// underflow and no traps.
TEST(SetFloatingPointEnvironment, RestoresRoundingWithoutTraps) {
    std::fesetround(FE_UPWARD);
    SetFloatingPointEnvironment();

    volatile double one = 1;
    volatile double belowHalfUlp = 0x1p-54;
    EXPECT_EQ(one + belowHalfUlp, one) << "rounds to nearest";
    volatile double smallest = DBL_MIN;
    EXPECT_GT(smallest / 2, 0.0) << "no flush to zero";
    volatile double zero = 0;
    EXPECT_EQ(one / zero, std::numeric_limits<double>::infinity())
        << "division by zero gives infinity, not a signal";
    EXPECT_NE(zero / zero, zero / zero) << "0/0 gives NaN, not a signal";
}

}  // namespace

#endif
