#include "runtime/soft_extended.h"

#include <algorithm>
#include <bit>
// <cstdint> before <mpfr.h>, which then declares its intmax_t functions.
#include <mpfr.h>

#include <cstdint>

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
// What the x87 gives for an invalid operation: the negative quiet NaN "real indefinite".
constexpr SoftExtended kIndefinite = SoftExtended::FromBits(0xFFFF, 0xC000'0000'0000'0000);

// MPFR keeps its exponent range per thread; every operation makes sure it is the x87's.
void UseX87ExponentRange() {
    if (mpfr_get_emin() != kMinExponent) mpfr_set_emin(kMinExponent);
    if (mpfr_get_emax() != kMaxExponent) mpfr_set_emax(kMaxExponent);
}

// An MPFR number of precision 64 over a limb of its own: an operand, or the place of a result.
class Register {
  public:
    Register() {
        UseX87ExponentRange();
        mpfr_custom_init(&limb_, kPrecision);
        mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, kPrecision, &limb_);
    }

    explicit Register(const SoftExtended& x) {
        UseX87ExponentRange();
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
    // subnormal (the ternary value keeps that from being a second rounding), in x87 bits.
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

using BinaryOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

SoftExtended Apply(BinaryOperation operation, const SoftExtended& a, const SoftExtended& b) {
    Register x(a), y(b), result;
    return result.Result(operation(result.get(), x.get(), y.get(), MPFR_RNDN));
}

}  // namespace

SoftExtended SoftExtended::FromDouble(double value) {
    Register result;
    return result.Result(mpfr_set_d(result.get(), value, MPFR_RNDN));
}

SoftExtended SoftExtended::FromSigned(std::int64_t value) {
    Register result;
    return result.Result(mpfr_set_sj(result.get(), value, MPFR_RNDN));
}

SoftExtended SoftExtended::FromUnsigned(std::uint64_t value) {
    Register result;
    return result.Result(mpfr_set_uj(result.get(), value, MPFR_RNDN));
}

SoftExtended::SoftExtended(long double value) {
    Register result;
    *this = result.Result(mpfr_set_ld(result.get(), value, MPFR_RNDN));
}

SoftExtended::operator double() const {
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
    Register argument(x), result;
    return result.Result(mpfr_cos(result.get(), argument.get(), MPFR_RNDN));
}

SoftExtended frexp(const SoftExtended& x, int* exponent) {
    *exponent = 0;
    if (!isfinite(x) || x.IsZero()) return x;
    Register argument(x), result;
    mpfr_exp_t binaryExponent = 0;
    const int ternary = mpfr_frexp(&binaryExponent, result.get(), argument.get(), MPFR_RNDN);
    *exponent = static_cast<int>(binaryExponent);
    return result.Result(ternary);
}

SoftExtended ldexp(const SoftExtended& x, int exponent) {
    Register argument(x), result;
    return result.Result(mpfr_mul_2si(result.get(), argument.get(), exponent, MPFR_RNDN));
}

long long llrint(const SoftExtended& x) {
    Register argument(x);
    return mpfr_get_sj(argument.get(), MPFR_RNDN);
}

}  // namespace ext
