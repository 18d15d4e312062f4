/*
 * Turns the magnitude of an extended value into its decimal digits by integer arithmetic alone.
 * ExpandExactly takes the value apart into a 64-bit significand and a power of two, loads the
 * significand into a BigDecimal, multiplies that by powers of 2 or 5, and cuts the digit string
 * where the decimal point falls.
 */
#include "solver/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/contract.h"

namespace {

// A non-negative integer in base 10^9, least significant limb first.
class BigDecimal {
  public:
    explicit BigDecimal(std::uint64_t value) {
        // Runs once even for 0, so there is always a top limb for ToString to read.
        do {
            limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // Cannot overflow: a limb is below 10^9, the factor below 2^32 and the carry below the
            // factor.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        // A factor above 10^9 can leave a carry of two limbs.
        for (; carry != 0; carry /= kBase)
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
    }

    // Multiplies by base^count, in the largest steps whose factor still fits in 32 bits.
    void MultiplyByPower(std::uint32_t base, int count) {
        while (count > 0) {
            std::uint32_t factor = base;
            // For base 5 a full step is 5^13 = 1220703125, since 5^14 exceeds 32 bits.
            for (--count; count > 0 && std::uint64_t{factor} * base <= UINT32_MAX; --count) {
                factor *= base;
            }
            MultiplyBy(factor);
        }
    }

    std::string ToString() const {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string digits = std::to_string(*limb);
            // Lower limbs need their leading zeros: limbs {5, 1} are 1000000005, not 15.
            text.append(kLimbDigits - digits.size(), '0');
            text += digits;
        }
        return text;
    }

  private:
    static constexpr std::uint32_t kBase = 1'000'000'000;
    static constexpr std::size_t kLimbDigits = 9;
    std::vector<std::uint32_t> limbs_;
};

}  // namespace

DecimalExpansion ExpandExactly(const Extended& value) {
    Expects(ext::isfinite(value), "a finite value");
    int exponent = 0;
    const Extended fraction = ext::frexp(ext::fabs(value), &exponent);
    // The 64-bit significand as an integer: value = significand·2^binaryExponent.
    std::uint64_t significand = static_cast<std::uint64_t>(ext::ldexp(fraction, 64));
    int binaryExponent = exponent - 64;
    if (significand == 0) return {"0", ""};
    // An odd significand times 5^k ends in 5, so the fraction comes out without trailing zeros.
    while (binaryExponent < 0 && significand % 2 == 0) {
        significand /= 2;
        ++binaryExponent;
    }
    BigDecimal digits(significand);
    if (binaryExponent >= 0) {
        digits.MultiplyByPower(2, binaryExponent);
        return {digits.ToString(), ""};
    }
    const std::size_t fractionLength = static_cast<std::size_t>(-binaryExponent);
    // 2.5 arrives here as 5·2^-1: 5·5 = 25 with one fraction digit gives "2" and "5".
    digits.MultiplyByPower(5, -binaryExponent);
    std::string all = digits.ToString();
    // 0.0625 is 1·2^-4: 5^4 = 625 is padded to four digits, "0625".
    if (all.size() <= fractionLength)
        return {"0", std::string(fractionLength - all.size(), '0') + all};
    return {all.substr(0, all.size() - fractionLength), all.substr(all.size() - fractionLength)};
}
