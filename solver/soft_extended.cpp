#include "solver/soft_extended.h"

#include <algorithm>
#include <cstdint>
// Asked for: mpfr.h declares its intmax_t functions (mpfr_get_sj, mpfr_get_uj) only then.
#define MPFR_USE_INTMAX_T
#include <mpfr.h>

#include "solver/bit_cast.h"

static_assert(GMP_NUMB_BITS == 64, "one limb holds the 64-bit significand");

namespace {

constexpr mpfr_prec_t kPrecision = 64;
// MPFR's significands lie in [1/2, 1): the least subnormal, 2^-16445, is 1/2 · 2^-16444, and
// every finite value lies below 2^16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;
constexpr int kExponentBias = 16383;
constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
constexpr SoftExtended kIndefinite = SoftExtended::Indefinite();

// MPFR keeps its exponent range per thread; every rounding operation makes sure it is the x87's.
void UseX87ExponentRange() {
    if (mpfr_get_emin() != kMinExponent) mpfr_set_emin(kMinExponent);
    if (mpfr_get_emax() != kMaxExponent) mpfr_set_emax(kMaxExponent);
}

// An MPFR number of precision 64 over a limb of its own: an operand, or the place of a result.
class Register {
  public:
    Register() {
        mpfr_custom_init(&limb_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, &limb_);
    }

    // An unsupported encoding becomes a NaN, a pseudo-denormal the normal number it equals.
    explicit Register(const SoftExtended& operand) {
        const SoftExtended x = operand.AsOperand();
        limb_ = x.Significand();
        int kind = MPFR_REGULAR_KIND;
        mpfr_exp_t exponent = 0;
        if (ext::isnan(x)) {
            kind = MPFR_NAN_KIND;
        } else if (ext::isinf(x)) {
            kind = MPFR_INF_KIND;
        } else if (x.IsZero()) {
            kind = MPFR_ZERO_KIND;
        } else {
            // A subnormal has the exponent of the least normal and a significand below 2^63.
            const int shift = std::countl_zero(limb_);
            limb_ <<= shift;
            const int biased = std::max(x.SignAndExponent() & kMaxBiasedExponent, 1);
            exponent = biased - (kExponentBias - 1) - shift;
        }
        mpfr_custom_init_set(value_, x.IsNegative() ? -kind : kind, exponent, kPrecision, &limb_);
    }

    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;

    mpfr_ptr get() { return value_; }

    // The result of the MPFR operation that returned `ternary`, rounded once more where it is
    // subnormal (the ternary value keeps that from being a second rounding), in x87 bits. The
    // operation must have run in the x87's exponent range.
    SoftExtended Result(int ternary) {
        mpfr_subnormalize(value_, ternary, MPFR_RNDN);
        const std::uint16_t sign = mpfr_signbit(value_) ? kSignBit : 0;
        if (mpfr_nan_p(value_)) return kIndefinite;
        if (mpfr_inf_p(value_))
            return SoftExtended::FromBits(sign | kMaxBiasedExponent, kIntegerBit);
        if (mpfr_zero_p(value_)) return SoftExtended::FromBits(sign, 0);
        const mpfr_exp_t biased = mpfr_get_exp(value_) + (kExponentBias - 1);
        if (biased >= 1)
            return SoftExtended::FromBits(sign | static_cast<std::uint16_t>(biased), limb_);
        return SoftExtended::FromBits(sign, limb_ >> (1 - biased));
    }

  private:
    mp_limb_t limb_ = 0;
    mpfr_t value_;
};

// The NaN an operation gives for its one NaN operand; the indefinite for an unsupported one.
SoftExtended Quiet(const SoftExtended& nan) {
    const SoftExtended x = nan.AsOperand();
    return SoftExtended::FromBits(x.SignAndExponent(), x.Significand() | kQuietBit);
}

// The NaN the x87 passes on from NaN operands: the indefinite if either is an unsupported
// encoding, else the one operand that is a NaN, made quiet; of two, the quiet one, else the one
// with the larger significand, else the positive one.
SoftExtended PropagatedNaN(const SoftExtended& a, const SoftExtended& b) {
    if (a.IsUnsupported() || b.IsUnsupported()) return kIndefinite;
    if (!ext::isnan(b)) return Quiet(a);
    if (!ext::isnan(a)) return Quiet(b);
    const bool aIsQuiet = (a.Significand() & kQuietBit) != 0;
    if (aIsQuiet != ((b.Significand() & kQuietBit) != 0)) return aIsQuiet ? a : b;
    const SoftExtended quietA = Quiet(a), quietB = Quiet(b);
    if (quietA.Significand() != quietB.Significand()) {
        return quietA.Significand() > quietB.Significand() ? quietA : quietB;
    }
    return quietA.IsNegative() ? quietB : quietA;
}

using BinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

SoftExtended Apply(BinaryOperation operation, const SoftExtended& a, const SoftExtended& b) {
    if (ext::isnan(a) || ext::isnan(b)) return PropagatedNaN(a, b);
    UseX87ExponentRange();
    Register x(a), y(b), result;
    return result.Result(operation(result.get(), x.get(), y.get(), MPFR_RNDN));
}

}  // namespace

// These conversions are exact, so they move bits; fld does the same.
SoftExtended SoftExtended::FromDouble(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const std::uint16_t sign = bits >> 63 ? kSignBit : 0;
    const int biased = static_cast<int>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & kDoubleFraction;
    if (biased == 0x7FF) {  // a NaN keeps its payload and becomes quiet
        const std::uint64_t nan = fraction == 0 ? 0 : kQuietBit | fraction << 11;
        return FromBits(sign | kMaxBiasedExponent, kIntegerBit | nan);
    }
    if (biased == 0) {
        if (fraction == 0) return FromBits(sign, 0);
        const int shift = std::countl_zero(fraction);  // a subnormal: normalised here
        return FromBits(sign | static_cast<std::uint16_t>(15372 - shift), fraction << shift);
    }
    return FromBits(sign | static_cast<std::uint16_t>(biased + kExponentBias - 1023),
                    kIntegerBit | fraction << 11);
}

SoftExtended SoftExtended::FromUnsigned(std::uint64_t value) {
    if (value == 0) return {};
    const int shift = std::countl_zero(value);
    return FromBits(static_cast<std::uint16_t>(kExponentBias + 63 - shift), value << shift);
}

SoftExtended SoftExtended::FromSigned(std::int64_t value) {
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return value < 0 ? -FromUnsigned(magnitude) : FromUnsigned(magnitude);
}

SoftExtended::SoftExtended(long double value) {
    UseX87ExponentRange();
    Register result;
    *this = result.Result(mpfr_set_ld(result.get(), value, MPFR_RNDN));
}

SoftExtended::operator double() const {
    const int biased = signAndExponent_ & kMaxBiasedExponent;
    const int exponent = biased - kExponentBias;
    // Normal in binary64 as well: rounding the significand to 53 bits is all there is to do.
    if (exponent >= -1022 && exponent <= 1023 && (significand_ & kIntegerBit) != 0) {
        std::uint64_t kept = significand_ >> 11;
        const std::uint64_t dropped = significand_ & 0x7FF;
        if (dropped > 0x400 || (dropped == 0x400 && (kept & 1) != 0)) ++kept;
        // A carry out of the significand raises the exponent; past 1023 that is infinity.
        const int roundedExponent = exponent + static_cast<int>(kept >> 53);
        const std::uint64_t sign = IsNegative() ? std::uint64_t{1} << 63 : 0;
        if (roundedExponent > 1023) return BitCast<double>(sign | kDoubleInfinity);
        return BitCast<double>(sign | std::uint64_t(roundedExponent + 1023) << 52 |
                               ((kept >> (kept >> 53)) & kDoubleFraction));
    }
    if (IsUnsupported()) return static_cast<double>(kIndefinite);
    if (IsNaN()) {  // the significand cut to binary64's and made quiet, as fst does
        const std::uint64_t sign = IsNegative() ? std::uint64_t{1} << 63 : 0;
        const std::uint64_t payload = (significand_ >> 11) & kDoubleFraction;
        return BitCast<double>(sign | kDoubleInfinity | payload | kQuietBit >> 11);
    }
    Register x(*this);
    return mpfr_get_d(x.get(), MPFR_RNDN);
}

SoftExtended::operator long double() const {
    Register x(*this);
    return mpfr_get_ld(x.get(), MPFR_RNDN);
}

SoftExtended::operator std::uint64_t() const {
    Register x(*this);
    return mpfr_get_uj(x.get(), MPFR_RNDZ);
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
    return Apply(mpfr_add, a, b);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
    return Apply(mpfr_sub, a, b);
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
    return Apply(mpfr_mul, a, b);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
    return Apply(mpfr_div, a, b);
}

namespace ext {

SoftExtended cos(const SoftExtended& x) {
    if (isnan(x)) return Quiet(x);
    UseX87ExponentRange();
    Register argument(x), result;
    return result.Result(mpfr_cos(result.get(), argument.get(), MPFR_RNDN));
}

SoftExtended frexp(const SoftExtended& x, int* exponent) {
    *exponent = 0;
    if (isnan(x)) return Quiet(x);
    if (isinf(x) || x.IsZero()) return x;
    UseX87ExponentRange();
    Register argument(x), result;
    mpfr_exp_t binaryExponent = 0;
    const int ternary = mpfr_frexp(&binaryExponent, result.get(), argument.get(), MPFR_RNDN);
    *exponent = static_cast<int>(binaryExponent);
    return result.Result(ternary);
}

SoftExtended ldexp(const SoftExtended& x, int exponent) {
    if (isnan(x)) return Quiet(x);
    UseX87ExponentRange();
    Register argument(x), result;
    return result.Result(mpfr_mul_2si(result.get(), argument.get(), exponent, MPFR_RNDN));
}

long long llrint(const SoftExtended& x) {
    Register argument(x);
    if (!mpfr_fits_intmax_p(argument.get(), MPFR_RNDN)) return INT64_MIN;
    return mpfr_get_sj(argument.get(), MPFR_RNDN);
}

}  // namespace ext
