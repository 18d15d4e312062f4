#pragma once
// The x87 80-bit extended format in software, for CPUs that lack it.
//
// A SoftExtended holds the very bits of an x87 register value: the sign and 15-bit biased
// exponent, and the 64-bit significand with its explicit integer bit. Each operation rounds
// exactly as the x87 does with 64-bit precision and round to nearest, ties to even: MPFR works
// at precision 64 in the x87 exponent range and rounds subnormal results once, at their own
// precision, so no double rounding can creep in (through binary128, for instance,
// 0x8000000000000001 × 0xc000000000000001 would end in ...002 where the x87 gives ...003).
// Faults never trap: overflow gives infinity, invalid operations a NaN, as with masked x87
// exceptions.
//
// Any 80 bits are kept as given, and every operation reads them as the x87 does:
// - A pseudo-denormal (exponent field 0, integer bit set) is the normal number of exponent
//   field 1 with that significand: FromBits(0x0000, 0x8000'0000'0000'0000) equals
//   FromBits(0x0001, 0x8000'0000'0000'0000), the least normal, and plus 0 gives the latter;
//   FromBits(0x8000, 0xC000'0000'0000'0001) plus the least normal gives the subnormal
//   FromBits(0x8000, 0x4000'0000'0000'0001).
// - The encodings the x87 does not support (an integer bit clear under an exponent field
//   from 1 to 0x7FFF: pseudo-zeros, unnormals, pseudo-infinities, pseudo-NaNs) are invalid
//   operands and count as NaNs. Arithmetic on one gives the indefinite
//   FromBits(0xFFFF, 0xC000'0000'0000'0000) whatever the other operand, a NaN included:
//   FromBits(0x3FFF, 0) + 1 and FromBits(0x7FFF, 0) * FromBits(0x7FFF, 0xC000'0000'0000'0001)
//   both give it, and so do ldexp, cos and frexp (with exponent 0; glibc's frexpl on the x87
//   rewrites an unnormal's exponent field instead, where fxtract gives the indefinite). It
//   compares unordered, converts to the double 0xFFF8'0000'0000'0000 and to a long double NaN,
//   and llrint gives INT64_MIN. Negation and fabs flip and clear the sign bit of any encoding,
//   as fchs and fabs do.

#include <compare>
#include <concepts>
#include <cstdint>

class SoftExtended {
  public:
    constexpr SoftExtended() = default;  // +0
    // From double and the integers of up to 64 bits, implicitly and exactly, like the built-in
    // type it stands for. A template, so that a long double or a float never slips in through
    // double.
    template <std::same_as<double> Double>
    SoftExtended(Double value) : SoftExtended(FromDouble(value)) {}
    template <std::signed_integral Integer>
    SoftExtended(Integer value) : SoftExtended(FromSigned(value)) {}
    template <std::unsigned_integral Integer>
    SoftExtended(Integer value) : SoftExtended(FromUnsigned(value)) {}
    // Rounds to the nearest extended value (exact for a long double that came from one).
    explicit SoftExtended(long double value);

    static constexpr SoftExtended FromBits(std::uint16_t signAndExponent,
                                           std::uint64_t significand) {
        SoftExtended value;
        value.signAndExponent_ = signAndExponent;
        value.significand_ = significand;
        return value;
    }
    constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }

    // Rounded to nearest, ties to even; subnormal results included, beyond DBL_MAX infinity.
    explicit operator double() const;
    // Exact where long double holds every extended value (x87, binary128).
    explicit operator long double() const;
    // Truncated toward zero; for values in [0, 2^64).
    explicit operator std::uint64_t() const;

    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    friend constexpr SoftExtended operator-(const SoftExtended& a) {
        return FromBits(a.signAndExponent_ ^ kSignBit, a.significand_);
    }
    SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    // IEEE comparisons: -0 equals +0, a NaN is unordered with everything, itself included.
    friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) {
        return (a <=> b) == 0;
    }
    friend constexpr std::partial_ordering operator<=>(const SoftExtended& a,
                                                       const SoftExtended& b) {
        if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
        if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
        if (a.IsNegative() != b.IsNegative()) {
            return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        // Same sign: the encodings order the magnitudes, exponent first, then significand.
        const int x = a.ReadExponent(), y = b.ReadExponent();
        const std::strong_ordering magnitude = x != y ? x <=> y : a.significand_ <=> b.significand_;
        return a.IsNegative() ? 0 <=> magnitude : magnitude <=> 0;
    }

    constexpr bool IsNegative() const { return (signAndExponent_ & kSignBit) != 0; }
    // True of the encodings the x87 does not support too.
    constexpr bool IsNaN() const {
        return IsUnsupported() ||
               (BiasedExponent() == kMaxBiasedExponent && (significand_ << 1) != 0);
    }
    constexpr bool IsInf() const {
        return BiasedExponent() == kMaxBiasedExponent && significand_ == kIntegerBit;
    }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
    // No number to the x87: an integer bit clear under a nonzero exponent field.
    constexpr bool IsUnsupported() const {
        return BiasedExponent() != 0 && (significand_ & kIntegerBit) == 0;
    }

    // What the x87 gives for an invalid operation: the negative quiet NaN "real indefinite".
    static constexpr SoftExtended Indefinite() { return FromBits(0xFFFF, kIntegerBit | kQuietBit); }

    // The encoding an operation of one operand reads: a pseudo-denormal as the normal number
    // it equals, an unsupported encoding as the indefinite, any other as it is.
    constexpr SoftExtended AsOperand() const {
        if (IsUnsupported()) return Indefinite();
        return FromBits(static_cast<std::uint16_t>((signAndExponent_ & kSignBit) | ReadExponent()),
                        significand_);
    }

  private:
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    static SoftExtended FromDouble(double value);
    static SoftExtended FromSigned(std::int64_t value);
    static SoftExtended FromUnsigned(std::uint64_t value);
    constexpr int BiasedExponent() const { return signAndExponent_ & kMaxBiasedExponent; }
    // The exponent field the x87 reads for a supported encoding: 1 for a pseudo-denormal.
    constexpr int ReadExponent() const {
        return BiasedExponent() != 0 ? BiasedExponent() : static_cast<int>(significand_ >> 63);
    }

    std::uint16_t signAndExponent_ = 0;
    std::uint64_t significand_ = 0;
};

// The <cmath> functions the numeric core uses, with the x87's results.
namespace ext {

SoftExtended cos(const SoftExtended& x);  // correctly rounded (glibc's cosl is within one ulp)
SoftExtended frexp(const SoftExtended& x, int* exponent);
SoftExtended ldexp(const SoftExtended& x, int exponent);
// To nearest, ties to even; INT64_MIN, the x87's integer indefinite, for a NaN or a value
// beyond the range, as fistp gives.
long long llrint(const SoftExtended& x);
constexpr SoftExtended fabs(const SoftExtended& x) {
    return x.IsNegative() ? -x : x;
}
constexpr bool signbit(const SoftExtended& x) {
    return x.IsNegative();
}
constexpr bool isnan(const SoftExtended& x) {
    return x.IsNaN();
}
constexpr bool isinf(const SoftExtended& x) {
    return x.IsInf();
}
constexpr bool isfinite(const SoftExtended& x) {
    return !x.IsNaN() && !x.IsInf();
}

}  // namespace ext
