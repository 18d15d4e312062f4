// The software extended type against the x87: bit for bit on fixed cases everywhere, and, where
// the x87 is at hand, on a million random operand pairs per operation.

#include "solver/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "solver/bit_cast.h"

namespace {

// One 80-bit extended encoding in its raw fields. The top bit of signAndExponent is the sign and
// the other 15 hold the exponent biased by 0x3FFF; bit 63 of the significand is the explicit
// integer bit, so {0x3FFF, 0x8000'0000'0000'0000} is 1. The defaulted == compares encodings, not
// values: -0 differs from +0 here, and a NaN equals itself when its bits agree.
struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    friend bool operator==(const Bits&, const Bits&) = default;
    // Goes back to std::dec at the end, so that an index or exponent streamed after the bits still
    // prints in decimal.
    friend std::ostream& operator<<(std::ostream& out, const Bits& bits) {
        return out << std::hex << bits.signAndExponent << ":" << bits.significand << std::dec;
    }
};

// Has an overload for long double further down, so that a software result and an x87 result both
// become Bits and can be compared directly.
Bits BitsOf(const SoftExtended& x) {
    return {x.SignAndExponent(), x.Significand()};
}

// Goes through FromBits rather than a numeric conversion, so noncanonical encodings and NaN
// payloads reach the operations under test as they stand.
SoftExtended Soft(Bits bits) {
    return SoftExtended::FromBits(bits.signAndExponent, bits.significand);
}

constexpr Bits kOne{0x3FFF, 0x8000'0000'0000'0000};
// 2^-16445: an exponent field of 0 carries the same weight as a field of 1, so the last
// significand bit is worth 2^(1 - 16383 - 63).
constexpr Bits kLeastSubnormal{0x0000, 1};
constexpr Bits kLeastNormal{0x0001, 0x8000'0000'0000'0000};
// (2^64 - 1) * 2^16320, one unit in the last place below 2^16384.
constexpr Bits kLargest{0x7FFE, 0xFFFF'FFFF'FFFF'FFFF};
// The integer bit must be set even here; with it clear the same exponent makes the pseudo-infinity
// of kEncodings.
constexpr Bits kInfinity{0x7FFF, 0x8000'0000'0000'0000};
// The negative quiet NaN the x87 delivers for an invalid operation, hence the expected result
// wherever an operand is unsupported.
constexpr Bits kIndefinite{0xFFFF, 0xC000'0000'0000'0000};

// Flips the sign bit alone, so it holds for zeros, infinities and NaNs too, where arithmetic
// negation would be a poor oracle.
Bits Negated(Bits bits) {
    bits.signAndExponent ^= 0x8000;
    return bits;
}

// Bit 62 tells a quiet NaN from a signalling one. The payload 0x123 lets a NaN passed on from an
// operand be told from kIndefinite, which has none.
constexpr Bits kQuietNaN{0x7FFF, 0xC000'0000'0000'0123};
constexpr Bits kSignallingNaN{0x7FFF, 0x8000'0000'0000'0123};

// Each kind of encoding beyond the canonical ones, with what the x87 reads it as: the normal
// number a pseudo-denormal equals, or nothing where it does not support the encoding.
struct Encoding {
    const char* kind;
    Bits bits;
    // Empty means unsupported, and sends the encoding down the invalid-operand branch of
    // ReadsEveryEncodingAsTheX87.
    std::optional<Bits> read;
};
// Two patterns fill the table. An exponent field of 0 with the integer bit set is a
// pseudo-denormal, read as if the field were 1, so {0x0000, 0x8000'0000'0000'0000} equals
// kLeastNormal. A nonzero exponent field with the integer bit clear is unsupported whatever the
// other bits say.
const Encoding kEncodings[] = {
    {"pseudo-denormal", {0x0000, 0x8000'0000'0000'0000}, kLeastNormal},
    {"negative pseudo-denormal",
     {0x8000, 0xC000'0000'0000'0001},
     Bits{0x8001, 0xC000'0000'0000'0001}},
    {"pseudo-zero", {0x3FFF, 0}, std::nullopt},
    {"pseudo-zero of the least exponent", {0x0001, 0}, std::nullopt},
    {"negative pseudo-zero of the largest exponent", {0xFFFE, 0}, std::nullopt},
    {"unnormal", {0x3FFF, 0x4000'0000'0000'0000}, std::nullopt},
    {"least unnormal", {0x0001, 1}, std::nullopt},
    {"largest unnormal", {0x7FFE, 0x7FFF'FFFF'FFFF'FFFF}, std::nullopt},
    {"pseudo-infinity", {0x7FFF, 0}, std::nullopt},
    {"negative pseudo-infinity", {0xFFFF, 0}, std::nullopt},
    {"quiet pseudo-NaN", {0x7FFF, 0x4000'0000'0000'0000}, std::nullopt},
    {"signalling pseudo-NaN", {0x7FFF, 1}, std::nullopt},
    {"negative pseudo-NaN of the largest significand",
     {0xFFFF, 0x7FFF'FFFF'FFFF'FFFF},
     std::nullopt},
};
// A canonical encoding of each class: with the encodings above, the other operands.
const Bits kCanonical[] = {kOne,           {0x0000, 0},  Negated(kOne),   kInfinity, kQuietNaN,
                           kSignallingNaN, kLeastNormal, kLeastSubnormal, kLargest,  kIndefinite};

// Results the x87 gives, each where a careless emulation goes wrong.
TEST(SoftExtended, ArithmeticAsOnTheX87) {
    // The values index the results array in the loop below, so the order here and the order there
    // must change together.
    enum Operation { kAdd, kSubtract, kMultiply, kDivide };
    struct Case {
        const char* what;
        Operation operation;
        Bits a, b, result;
    };
    // In the first row the operands are 2^63 + 1 and 3 * 2^62 + 1. Their product, in units of the
    // result's last place (2^63), is 3 * 2^62 + 2.5 + 2^-63: just above a tie, so it rounds up to
    // ...003. Rounding to 113 bits first drops the 2^-63 and leaves a false tie, which goes to the
    // even ...002. In the one-third row the bits cut off are 1010..., more than half, so the last
    // digit goes from A to B.
    const Case cases[] = {
        // Through binary128 the product would be rounded twice and end in ...002.
        {"one rounding of the product",
         kMultiply,
         {0x403E, 0x8000'0000'0000'0001},
         {0x403E, 0xC000'0000'0000'0001},
         {0x407D, 0xC000'0000'0000'0003}},
        {"tie to even", kAdd, kOne, {0x3FBF, 0x8000'0000'0000'0000}, kOne},
        {"tie to even, upwards",
         kAdd,
         {0x3FFF, 0x8000'0000'0000'0001},
         {0x3FBF, 0x8000'0000'0000'0000},
         {0x3FFF, 0x8000'0000'0000'0002}},
        {"subnormal product, rounded once",
         kMultiply,
         {0x0001, 0xC000'0000'0000'0001},
         {0x3FFE, 0x8000'0000'0000'0000},
         {0x0000, 0x6000'0000'0000'0000}},
        {"least subnormal halved: a tie, to zero",
         kMultiply,
         kLeastSubnormal,
         {0x3FFE, 0x8000'0000'0000'0000},
         {0x0000, 0}},
        {"just above half the least subnormal",
         kMultiply,
         kLeastSubnormal,
         {0x3FFE, 0x8000'0000'0000'0001},
         kLeastSubnormal},
        {"subnormal difference of normals",
         kSubtract,
         {0x0001, 0x8000'0000'0000'0001},
         kLeastNormal,
         kLeastSubnormal},
        {"overflow to infinity", kMultiply, kLargest, {0x4000, 0x8000'0000'0000'0000}, kInfinity},
        {"largest plus half an ulp: a tie, to even",
         kAdd,
         kLargest,
         {0x7FBE, 0x8000'0000'0000'0000},
         kInfinity},
        {"exact cancellation gives +0", kSubtract, kOne, kOne, {0x0000, 0}},
        {"-0 + -0 stays -0", kAdd, {0x8000, 0}, {0x8000, 0}, {0x8000, 0}},
        {"division by zero", kDivide, Negated(kOne), {0x0000, 0}, Negated(kInfinity)},
        {"0 / 0", kDivide, {0x0000, 0}, {0x0000, 0}, kIndefinite},
        {"infinity - infinity", kSubtract, kInfinity, kInfinity, kIndefinite},
        {"one third",
         kDivide,
         kOne,
         {0x4000, 0xC000'0000'0000'0000},
         {0x3FFD, 0xAAAA'AAAA'AAAA'AAAB}},
        {"a pseudo-denormal read with exponent 1",
         kAdd,
         {0x8000, 0xC000'0000'0000'0001},
         kLeastNormal,
         {0x8000, 0x4000'0000'0000'0001}},
        {"one over a pseudo-denormal",
         kDivide,
         kOne,
         {0x8000, 0xC000'0000'0000'0001},
         {0xFFFC, 0xAAAA'AAAA'AAAA'AAAA}},
        {"a pseudo-zero is invalid", kAdd, {0x3FFF, 0}, kOne, kIndefinite},
        {"an unsupported operand outweighs a NaN", kMultiply, {0x7FFF, 0}, kQuietNaN, kIndefinite},
    };
    for (const Case& c : cases) {
        const SoftExtended a = Soft(c.a), b = Soft(c.b);
        // All four operations run for every case, in the order of the Operation enum, and the case
        // picks its own by index.
        const SoftExtended results[] = {a + b, a - b, a * b, a / b};
        EXPECT_EQ(BitsOf(results[c.operation]), c.result) << c.what;
    }
}

TEST(SoftExtended, ConversionsAsOnTheX87) {
    // Widening is exact: the 53 bits of binary64's 0.1 move up by 11 places, so the significand
    // ends in D000 and keeps binary64's own rounding instead of continuing the CCCC pattern.
    EXPECT_EQ(BitsOf(SoftExtended(0.1)), (Bits{0x3FFB, 0xCCCC'CCCC'CCCC'D000}));
    // Binary64's least subnormal, 2^-1074, is a normal number in the wider exponent range: 16383 -
    // 1074 is 0x3BCD, and the significand is shifted up until its integer bit is set.
    EXPECT_EQ(BitsOf(SoftExtended(4.9406564584124654e-324)), (Bits{0x3BCD, kOne.significand}));
    EXPECT_EQ(BitsOf(SoftExtended(-0.0)), (Bits{0x8000, 0}));
    EXPECT_EQ(BitsOf(SoftExtended(UINT64_MAX)), (Bits{0x403E, UINT64_MAX}));
    // The magnitude 2^63 does not fit a signed 64-bit integer, so a conversion that simply negated
    // the argument would overflow here.
    EXPECT_EQ(BitsOf(SoftExtended(INT64_MIN)), (Bits{0xC03E, 0x8000'0000'0000'0000}));
    EXPECT_EQ(BitsOf(SoftExtended(-7)), (Bits{0xC001, 0xE000'0000'0000'0000}));

    // To binary64: one rounding, to the subnormals too; beyond the range infinity.
    struct ToDouble {
        Bits value;
        double expected;
    };
    // Binary64 keeps 53 of the 64 bits, so for normal results the low 11 are rounded off and 0x400
    // is exactly half. 0x400 after an even part goes down to 1; 0xC00 is a tie after an odd part
    // and goes up two steps, to 1 + 2^-51; 0x401 is above half and goes up one. At the top of the
    // range ...FC00 is a tie after an odd part and carries to 2^1024, hence infinity, while
    // ...FBFF stays at the largest double.
    const ToDouble toDouble[] = {
        {{0x3FFF, 0x8000'0000'0000'0400}, 1.0},  // a tie, to even
        {{0x3FFF, 0x8000'0000'0000'0C00}, 1.0000000000000004},
        {{0x3FFF, 0x8000'0000'0000'0401}, 1.0000000000000002},
        {{0x3BCC, 0x8000'0000'0000'0000}, 0.0},  // half the least subnormal: a tie, to zero
        {{0x3BCC, 0x8000'0000'0000'0001}, 4.9406564584124654e-324},
        {{0x3BCD, 0xC000'0000'0000'0000}, 9.8813129168249309e-324},  // 1.5 subnormals, to even
        {{0x43FE, 0xFFFF'FFFF'FFFF'FC00}, std::numeric_limits<double>::infinity()},
        {{0x43FE, 0xFFFF'FFFF'FFFF'FBFF}, std::numeric_limits<double>::max()},
        {kLeastSubnormal, 0.0},
    };
    // Compared as bits, because == on doubles would accept a zero of the wrong sign.
    for (const ToDouble& c : toDouble) {
        EXPECT_EQ(BitCast<std::uint64_t>(static_cast<double>(Soft(c.value))),
                  BitCast<std::uint64_t>(c.expected))
            << c.value;
    }
    // The value is 2^63 - 1/2. Rounding to nearest would give 2^63, which also fits the unsigned
    // type, so this case tells truncation from rounding.
    EXPECT_EQ(static_cast<std::uint64_t>(Soft({0x403D, 0xFFFF'FFFF'FFFF'FFFF})),
              0x7FFF'FFFF'FFFF'FFFFu);  // truncated
    // To nearest, ties to even; beyond the range, the integer indefinite fistp gives.
    struct ToInteger {
        SoftExtended value;
        long long expected;
    };
    // INT64_MIN is both the true result for -2^63 and the answer for everything out of range,
    // infinity and NaN included, so it does not by itself signal a failure.
    const ToInteger toInteger[] = {
        {SoftExtended(2.5), 2},
        {SoftExtended(-3.5), -4},
        {SoftExtended(0.5000000000000001), 1},
        {Soft({0x403D, 0xFFFF'FFFF'FFFF'FFFE}), INT64_MAX},
        {Soft({0x403D, 0xFFFF'FFFF'FFFF'FFFF}), INT64_MIN},  // 2^63 - 1/2, a tie, to 2^63
        {SoftExtended(-0x1p63), INT64_MIN},
        {SoftExtended(0x1p63), INT64_MIN},
        {Soft(kInfinity), INT64_MIN},
        {Soft(kQuietNaN), INT64_MIN},
    };
    for (const ToInteger& c : toInteger) {
        EXPECT_EQ(ext::llrint(c.value), c.expected) << BitsOf(c.value);
    }
}

TEST(SoftExtended, ScalingAndClasses) {
    int exponent = 0;
    // The fraction lies in [0.5, 1) even for a subnormal, which has to be normalized first:
    // 2^-16445 comes apart as 0.5 * 2^-16444. Scaling that half by 2^64 below gives 2^63, with no
    // trace of the lost precision a subnormal has.
    const SoftExtended fraction = ext::frexp(Soft(kLeastSubnormal), &exponent);
    EXPECT_EQ(BitsOf(fraction), (Bits{0x3FFE, kOne.significand}));
    EXPECT_EQ(exponent, -16444);
    EXPECT_EQ(BitsOf(ext::ldexp(fraction, 64)), (Bits{0x403E, kOne.significand}));
    EXPECT_EQ(BitsOf(ext::ldexp(SoftExtended(3), -16446)), (Bits{0, 2}));  // 1.5: a tie, to even
    // 2^16384 is one step of the exponent past the largest finite binade.
    EXPECT_EQ(BitsOf(ext::ldexp(SoftExtended(1), 16384)), kInfinity);

    EXPECT_TRUE(ext::isnan(Soft(kIndefinite)));
    EXPECT_TRUE(ext::isinf(Soft(Negated(kInfinity))));
    EXPECT_FALSE(ext::isfinite(Soft(kInfinity)));
    EXPECT_TRUE(ext::isfinite(Soft(kLeastSubnormal)));
    EXPECT_TRUE(ext::signbit(SoftExtended(-0.0)));
    EXPECT_EQ(BitsOf(ext::fabs(SoftExtended(-2))), BitsOf(SoftExtended(2)));

    // Compared with == on the values, since the two zeros have different Bits.
    EXPECT_TRUE(SoftExtended(-0.0) == SoftExtended(0));
    EXPECT_TRUE(Soft(kLeastSubnormal) < Soft(kLeastNormal));
    EXPECT_TRUE(SoftExtended(-2) < SoftExtended(-1));
    EXPECT_TRUE(Soft(Negated(kInfinity)) < Soft(Negated(kLargest)));
    const SoftExtended nan = Soft(kIndefinite);
    // A NaN is unordered even against itself, so != is the one comparison that holds; all four
    // relations below must be false.
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
}

// A pseudo-denormal does all that the normal number it equals does; an unsupported encoding is
// an invalid operand to every operation but those on the sign bit.
TEST(SoftExtended, ReadsEveryEncodingAsTheX87) {
    // Needs no x87, so it runs on every platform: the expected values come from the software type
    // itself, applied to the canonical number each encoding is read as.
    for (const Encoding& e : kEncodings) {
        const SoftExtended x = Soft(e.bits);
        SCOPED_TRACE(e.kind);
        // The partners include the unsupported encodings as well as NaNs, so pairs where both
        // operands are unusual are covered, x with itself among them.
        std::vector<Bits> others(std::begin(kCanonical), std::end(kCanonical));
        for (const Encoding& other : kEncodings) others.push_back(other.bits);
        for (const Bits& other : others) {
            SCOPED_TRACE(testing::Message() << "with " << other);
            const SoftExtended y = Soft(other);
            const SoftExtended results[] = {x + y, y + x, x - y, y - x, x * y, y * x, x / y, y / x};
            // One unsupported operand is enough to make the operation invalid, even when the other
            // is a NaN whose payload would otherwise be passed on.
            const bool invalid = !e.read || y.IsUnsupported();
            // The same operations on what the x87 reads.
            const SoftExtended readX = e.read ? Soft(*e.read) : x, readY = y.AsOperand();
            // Must list the operations in the order of results, as the two arrays are compared
            // index by index. Its values go unused when the pair is invalid.
            const SoftExtended expected[] = {readX + readY, readY + readX, readX - readY,
                                             readY - readX, readX * readY, readY * readX,
                                             readX / readY, readY / readX};
            for (std::size_t i = 0; i < std::size(results); ++i) {
                EXPECT_EQ(BitsOf(results[i]), invalid ? kIndefinite : BitsOf(expected[i])) << i;
            }
            // A NaN partner makes readX <=> readY unordered too, so this one check covers NaNs and
            // unsupported encodings alike.
            const std::partial_ordering order = x <=> y;
            EXPECT_EQ(order, invalid ? std::partial_ordering::unordered : readX <=> readY);
        }

        // Sign operations work on the raw encoding: negating a pseudo-denormal or an unnormal must
        // neither normalize it nor turn it into the indefinite.
        const SoftExtended negated = -x;
        EXPECT_EQ(BitsOf(negated), Negated(e.bits));
        EXPECT_EQ(BitsOf(ext::fabs(negated)).signAndExponent, e.bits.signAndExponent & 0x7FFF);
        EXPECT_EQ(ext::signbit(x), (e.bits.signAndExponent & 0x8000) != 0);
        // Starts at 1 so that the 0 expected for unsupported encodings has to be written by frexp
        // and cannot be a leftover.
        int exponent = 1;
        const SoftExtended fraction = ext::frexp(x, &exponent);
        if (e.read) {
            const SoftExtended read = Soft(*e.read);
            EXPECT_TRUE(x == read);
            EXPECT_TRUE(ext::isfinite(x) && !ext::isnan(x) && !ext::isinf(x));
            EXPECT_EQ(BitCast<std::uint64_t>(static_cast<double>(x)),
                      BitCast<std::uint64_t>(static_cast<double>(read)));
            // Both encodings with a reading lie near 2^-16382 in magnitude, so the nearest integer
            // is 0 and, below, the cosine rounds to exactly 1.
            EXPECT_EQ(ext::llrint(x), 0);
            EXPECT_EQ(BitsOf(ext::ldexp(x, 3)), BitsOf(ext::ldexp(read, 3)));
            // Scaling down by 8 takes the value among the subnormals, where low bits are rounded
            // off, while scaling up by 8 above is exact.
            EXPECT_EQ(BitsOf(ext::ldexp(x, -3)), BitsOf(ext::ldexp(read, -3)));
            EXPECT_EQ(BitsOf(ext::cos(x)), kOne);
            int readExponent = 0;
            EXPECT_EQ(BitsOf(fraction), BitsOf(ext::frexp(read, &readExponent)));
            EXPECT_EQ(exponent, readExponent);
        } else {
            // An unsupported encoding counts as a NaN, even a pseudo-infinity, so isinf must not
            // go by the exponent field alone.
            EXPECT_TRUE(ext::isnan(x) && !ext::isinf(x) && !ext::isfinite(x));
            EXPECT_EQ(BitCast<std::uint64_t>(static_cast<double>(x)), 0xFFF8'0000'0000'0000u);
            // Asks for no particular bits, because long double has other formats on other
            // platforms where this test also runs.
            EXPECT_TRUE(std::isnan(static_cast<long double>(x)));
            EXPECT_EQ(ext::llrint(x), INT64_MIN);
            EXPECT_EQ(BitsOf(ext::ldexp(x, 3)), kIndefinite);
            EXPECT_EQ(BitsOf(ext::cos(x)), kIndefinite);
            EXPECT_EQ(BitsOf(fraction), kIndefinite);
            EXPECT_EQ(exponent, 0);
        }
    }
}

TEST(SoftExtended, CosineIsCorrectlyRounded) {
    // cos 1 = 0.54030230586813971740093660744297660373231042061792...
    EXPECT_EQ(BitsOf(ext::cos(SoftExtended(1))), (Bits{0x3FFE, 0x8A51'407D'A834'5C92}));
    EXPECT_EQ(BitsOf(ext::cos(SoftExtended(0))), kOne);
    EXPECT_TRUE(ext::isnan(ext::cos(Soft(kInfinity))));
}

#if defined(__i386__) || defined(__x86_64__)

// Native and the BitsOf below copy the fields by position and depend on long double being the
// x87's own format.
static_assert(std::numeric_limits<long double>::digits == 64);

// Through a volatile, so that the FPU reads the bits and not the compiler's constant folding.
long double Native(Bits bits) {
    // x86 is little-endian, so the significand takes the first 8 bytes and the sign and exponent
    // the next 2. Copying bytes can build every encoding, including those no arithmetic produces.
    long double value = 0;
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof bits.significand, &bits.signAndExponent,
                sizeof bits.signAndExponent);
    volatile long double loaded = value;
    return loaded;
}

// Copies the 10 bytes that carry the value; the rest of a long double is padding with no
// dependable content.
Bits BitsOf(long double value) {
    Bits bits{};
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof bits.signAndExponent);
    return bits;
}

// Operands of every kind, weighted towards results that are subnormal, overflow or cancel.
class RandomOperands {
  public:
    // The standard fixes the output of mt19937_64 for a given seed, and the draws are reduced with
    // % rather than a distribution, so a failing pair turns up again on the next run.
    explicit RandomOperands(std::uint64_t seed) : bits_(seed) {}

    // Of 16 draws on average one is a special, one a subnormal and 14 are normal numbers.
    Bits Any() {
        const std::uint64_t choice = bits_() % 16;
        const std::uint16_t sign = bits_() % 2 ? 0x8000 : 0;
        if (choice == 0) return Special(sign);
        // The shift of 1 to 63 places keeps the integer bit clear and varies the number of leading
        // zeros; at 63 places what is left is 0 or 1, so a zero can come out too.
        if (choice == 1) return {sign, bits_() >> (1 + bits_() % 63)};  // subnormal
        // Biased exponents run from 1 to 0x7FFE, leaving out 0 and 0x7FFF, which belong to the
        // other classes.
        return Normal(sign, 1 + static_cast<int>(bits_() % 0x7FFE));
    }

    // Of an exponent within `spread` of the other's plus `offset`.
    Bits Near(const Bits& other, int offset, int spread) {
        // Uniform over the 2 * spread + 1 exponents around the target. With spread 2 and a target
        // of 0x3FFF, the result has an exponent field from 0x3FFD to 0x4001.
        const int biased = (other.signAndExponent & 0x7FFF) + offset +
                           static_cast<int>(bits_() % (2 * spread + 1)) - spread;
        const std::uint16_t sign = bits_() % 2 ? 0x8000 : 0;
        // A target outside the normal range falls back to an unrestricted operand, so Normal gets
        // an exponent that cannot spill into the sign bit.
        if (biased < 1 || biased > 0x7FFE) return Any();
        Bits near = Normal(sign, biased);
        // Sometimes the same significand up to its last bits: cancellation and ties.
        if (bits_() % 2)
            near.significand = (other.significand ^ (bits_() & 0xFF)) | 0x8000'0000'0000'0000;
        return near;
    }

    // From -35000 to 34999. The type spans about 32830 powers of two, so even the largest number
    // can be scaled to zero and the least subnormal to infinity.
    int Exponent() { return static_cast<int>(bits_() % 70000) - 35000; }

  private:
    // Expects biased within 1 to 0x7FFE, which both callers ensure. The integer bit is set first
    // and survives the mask, so the result is canonical.
    Bits Normal(std::uint16_t sign, int biased) {
        std::uint64_t significand = bits_() | 0x8000'0000'0000'0000;
        // Few bits set make exact results and ties likely.
        if (bits_() % 4 == 0) significand &= 0xFFFF'0000'0000'0000 | (bits_() % 4);
        return {static_cast<std::uint16_t>(sign | biased), significand};
    }
    Bits Special(std::uint16_t sign) {
        // Quiet and signalling NaNs with payloads among them, which the x87 passes on, and
        // pseudo-denormals, unnormals, pseudo-infinities and pseudo-NaNs.
        const std::uint64_t fraction = bits_() >> 1;
        // The shift above leaves the integer bit of fraction clear: the pseudo-denormal sets it
        // again, while the unnormal and the last entry rely on its being clear. The 1 added in the
        // two NaN entries keeps the signalling one from becoming an infinity.
        const Bits specials[] = {{0, 0},
                                 kInfinity,
                                 kLargest,
                                 kLeastNormal,
                                 kLeastSubnormal,
                                 kOne,
                                 kIndefinite,
                                 {0x7FFF, 0xC000'0000'0000'0001 + (bits_() & 0xFF)},
                                 {0x7FFF, 0x8000'0000'0000'0001 + (bits_() & 0xFF)},
                                 {0x0000, 0x8000'0000'0000'0000 | fraction},
                                 {static_cast<std::uint16_t>(1 + bits_() % 0x7FFE), fraction},
                                 {0x7FFF, fraction >> (bits_() % 64)}};
        Bits special = specials[bits_() % std::size(specials)];
        // The sign is added by OR, so kIndefinite stays negative whichever sign was drawn.
        special.signAndExponent |= sign;
        return special;
    }
    // Every draw advances this one generator, so adding or reordering draws changes all the
    // operands after them.
    std::mt19937_64 bits_;
};

// Each encoding against each, and the conversions of each, bit for bit as the x87 computes them.
TEST(SoftExtended, EveryEncodingMatchesTheX87) {
    std::vector<Bits> all(std::begin(kCanonical), std::end(kCanonical));
    for (const Encoding& e : kEncodings) all.push_back(e.bits);
    for (const Bits& a : all) {
        const long double na = Native(a);
        const SoftExtended sa = Soft(a);
        for (const Bits& b : all) {
            const long double nb = Native(b);
            const SoftExtended sb = Soft(b);
            SCOPED_TRACE(testing::Message() << a << " " << b);
            EXPECT_EQ(BitsOf(na + nb), BitsOf(sa + sb));
            EXPECT_EQ(BitsOf(na - nb), BitsOf(sa - sb));
            EXPECT_EQ(BitsOf(na * nb), BitsOf(sa * sb));
            EXPECT_EQ(BitsOf(na / nb), BitsOf(sa / sb));
            // >= is checked besides < because the one is not the negation of the other: with a NaN
            // both are false.
            EXPECT_EQ(na < nb, sa < sb);
            EXPECT_EQ(na == nb, sa == sb);
            EXPECT_EQ(na >= nb, sa >= sb);
        }
        SCOPED_TRACE(testing::Message() << a);
        EXPECT_EQ(BitCast<std::uint64_t>(static_cast<double>(na)),
                  BitCast<std::uint64_t>(static_cast<double>(sa)));
        EXPECT_EQ(std::llrint(na), ext::llrint(sa));
        // -70 takes the least normal number past the last subnormal to zero, 3 stays in range for
        // ordinary values, and 20000 overflows 1 but leaves the least subnormal finite.
        for (const int exponent : {-70, 3, 20000}) {
            EXPECT_EQ(BitsOf(std::ldexp(na, exponent)), BitsOf(ext::ldexp(sa, exponent)))
                << exponent;
        }
        EXPECT_EQ(std::isnan(na), ext::isnan(sa));
        EXPECT_EQ(std::isinf(na), ext::isinf(sa));
        EXPECT_EQ(std::isfinite(na), ext::isfinite(sa));
        EXPECT_EQ(BitsOf(-na), BitsOf(-sa));
        EXPECT_EQ(BitsOf(std::fabs(na)), BitsOf(ext::fabs(sa)));
        // The value the FPU loads, read into the software type.
        EXPECT_EQ(BitsOf(SoftExtended(na)), ext::isnan(sa) ? kIndefinite : BitsOf(sa.AsOperand()));
    }
}

TEST(SoftExtended, MatchesTheX87OnRandomOperands) {
    RandomOperands random(12);
    for (int i = 0; i < 1'000'000; ++i) {
        const Bits a = random.Any();
        // The second operand: any, or placed so that the result is subnormal, overflows or
        // cancels.
        const int aExponent = (a.signAndExponent & 0x7FFF) - 0x3FFF;
        Bits b;
        // The remainders 4 and 5 both reach the default, so a third of the pairs are of like size.
        switch (i % 6) {
            case 0:
                b = random.Any();
                break;
            case 1:  // product among the subnormals
                // The exponents of a and b add up to within 70 of -16382, a band wider than the 63
                // binades of subnormals, so products fall on both sides of the underflow limit.
                b = random.Near(kOne, -16382 - aExponent, 70);
                break;
            case 2:  // product at the top of the range
                // The exponents add up to 16381 to 16385, on either side of the largest finite
                // exponent, 16383.
                b = random.Near(kOne, 16383 - aExponent, 2);
                break;
            case 3:  // quotient among the subnormals or at the top of the range
                b = i % 2 ? random.Near(kOne, aExponent + 16382, 70)
                          : random.Near(kOne, aExponent - 16384, 2);
                break;
            default:  // sum or difference of operands of like size
                // Half of the normal numbers Near makes here copy a's significand but for its low
                // 8 bits, so with equal exponents and signs the difference loses nearly all its
                // leading bits.
                b = random.Near(a, 0, 2);
                break;
        }
        const long double na = Native(a), nb = Native(b);
        const SoftExtended sa = Soft(a), sb = Soft(b);
        // A lambda, because what is streamed into an assertion is evaluated on failure alone; the
        // text is not built a million times over.
        const auto operands = [&] { return testing::Message() << a << " " << b; };
        // ASSERT rather than EXPECT: the first mismatch ends the test instead of flooding the log
        // from the remaining pairs.
        ASSERT_EQ(BitsOf(na + nb), BitsOf(sa + sb)) << operands() << " +";
        ASSERT_EQ(BitsOf(na - nb), BitsOf(sa - sb)) << operands() << " -";
        ASSERT_EQ(BitsOf(na * nb), BitsOf(sa * sb)) << operands() << " *";
        ASSERT_EQ(BitsOf(na / nb), BitsOf(sa / sb)) << operands() << " /";
        ASSERT_EQ(na < nb, sa < sb) << operands();
        ASSERT_EQ(na == nb, sa == sb) << operands();
        ASSERT_EQ(na >= nb, sa >= sb) << operands();
        ASSERT_EQ(BitCast<std::uint64_t>(static_cast<double>(na)),
                  BitCast<std::uint64_t>(static_cast<double>(sa)))
            << operands();
        // The quotient lands in binary64's range at times, where conversion rounds by bits.
        const long double inRange = na / (nb * 0x1p-16000L);
        // The software value is taken from the bits of the x87 quotient, so both sides convert the
        // same number and a difference can come from the conversion alone.
        ASSERT_EQ(BitCast<std::uint64_t>(static_cast<double>(inRange)),
                  BitCast<std::uint64_t>(static_cast<double>(Soft(BitsOf(inRange)))))
            << operands();
        const int exponent = random.Exponent();
        ASSERT_EQ(BitsOf(std::ldexp(na, exponent)), BitsOf(ext::ldexp(sa, exponent)))
            << operands() << " ldexp " << exponent;
        if (!ext::isnan(sa)) {  // long double conversions of NaNs play no part
            ASSERT_EQ(BitsOf(static_cast<long double>(sa)), BitsOf(sa.AsOperand())) << operands();
            ASSERT_EQ(BitsOf(SoftExtended(na)), BitsOf(sa.AsOperand())) << operands();
        }
    }
}

#endif

}  // namespace
