#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "runtime/contract.h"
#include "solver/exact_decimal.h"
#include "solver/extended.h"
#include "solver/number_text.h"
#include "solver/utf8.h"

namespace {

// How many digits a fixed text may round to, and the bias applied before each rounding.
struct WritingRules {
    int digitBudget;
    Extended roundingBias;
};

// The decimal constants as the extended values nearest to them, written in bits so that no
// second rounding (through a wider long double) can move them.
const WritingRules kBinary64Rules{15, Extended(0x8.00000000c4d485bp-55L)};  // 2.2204460493e-16
const WritingRules kExtendedRules{17, Extended(0x8.00000000759a1cep-66L)};  // 1.0842021725e-19
const Extended kSmallValueThreshold(0xa.7c5ac471b478423p-20L);              // 1e-5
const Extended kOneTenth(0xc.ccccccccccccccdp-7L);                          // 0.1
constexpr int kPrecision = 15;
const Extended kLargestFixedValue = 1e15;      // from here on 16 integer digits or more
constexpr std::size_t kFixedLengthLimit = 16;  // one more for the minus sign
// Stands for the decimal separator, which counts as one character whatever its UTF-8 length.
constexpr char kSeparatorMark = '.';

std::uint64_t PowerOfTen(int count) {
    std::uint64_t power = 1;
    for (int i = 0; i < count; ++i) power *= 10;
    return power;
}

int DigitAt(const std::string& digits, int index) {
    return static_cast<std::size_t>(index) < digits.size() ? digits[index] - '0' : 0;
}

// q + bias·q, each operation rounded in extended, then rounded half up to `decimals` decimals
// on its exact digits. The result counts units of 10^-decimals.
std::uint64_t RoundAfterBias(const Extended& q, int decimals, const Extended& bias) {
    Expects(q >= 0 && q < 1, "0 <= q < 1");
    const Extended biased = q + bias * q;
    const DecimalExpansion expansion = ExpandExactly(biased);
    std::uint64_t units = std::stoull(expansion.IntegerDigits);
    for (int i = 0; i < decimals; ++i) units = units * 10 + DigitAt(expansion.FractionDigits, i);
    if (DigitAt(expansion.FractionDigits, decimals) >= 5) ++units;
    return units;
}

// Integer part and fraction of a magnitude in [1, 1e15); the subtraction is exact.
struct SplitValue {
    std::uint64_t integerPart;
    Extended fraction;
    int integerDigits;
};

SplitValue Split(const Extended& magnitude) {
    Expects(magnitude >= 1 && magnitude < kLargestFixedValue, "1 <= magnitude < 1e15");
    const auto integerPart = static_cast<std::uint64_t>(magnitude);
    return {integerPart, magnitude - Extended(integerPart),
            static_cast<int>(std::to_string(integerPart).size())};
}

void RemoveTrailing(std::string& text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
}

// Mantissa: 15 significant digits as an integer in [1e14, 1e15]; 1e15 is a carry to "1".
std::string ScientificText(bool negative, std::uint64_t mantissa, int exponent) {
    Expects(mantissa >= PowerOfTen(kPrecision - 1) && mantissa <= PowerOfTen(kPrecision),
            "1e14 <= mantissa <= 1e15");
    if (mantissa == PowerOfTen(kPrecision)) {
        mantissa /= 10;
        ++exponent;
    }
    const std::string digits = std::to_string(mantissa);
    std::string text = negative ? "-" : "";
    text += digits.front();
    std::string rest = digits.substr(1);
    RemoveTrailing(rest, '0');
    if (!rest.empty()) text += kSeparatorMark + rest;
    return text + 'E' + std::to_string(exponent);
}

std::string Scientific(Extended magnitude, bool negative, const WritingRules& rules) {
    if (magnitude >= kLargestFixedValue) {
        // Truncated to 15 digits and raised by the 16th, without the bias.
        const std::string integer = ExpandExactly(magnitude).IntegerDigits;
        const std::uint64_t mantissa = std::stoull(integer.substr(0, kPrecision)) +
                                       (DigitAt(integer, kPrecision) >= 5 ? 1 : 0);
        return ScientificText(negative, mantissa, static_cast<int>(integer.size()) - 1);
    }
    if (magnitude >= 1) {
        const SplitValue split = Split(magnitude);
        const int decimals = kPrecision - split.integerDigits;
        const std::uint64_t mantissa = split.integerPart * PowerOfTen(decimals) +
                                       RoundAfterBias(split.fraction, decimals, rules.roundingBias);
        return ScientificText(negative, mantissa, split.integerDigits - 1);
    }
    const Extended lowerBound = kOneTenth - rules.roundingBias;
    int multiplications = 0;
    for (; magnitude < lowerBound; ++multiplications) magnitude *= 10;
    // The bias carries a value just under 0.1 to 0.1, so the 15 decimals start with a nonzero.
    return ScientificText(negative, RoundAfterBias(magnitude, kPrecision, rules.roundingBias),
                          -(multiplications + 1));
}

// The fixed form, or nothing where the scientific form is written instead.
std::optional<std::string> Fixed(const Extended& magnitude, bool negative,
                                 const WritingRules& rules) {
    if (magnitude >= kLargestFixedValue) return std::nullopt;
    std::uint64_t integerPart = 0;
    std::uint64_t decimals = 0;  // units of 10^-15
    if (magnitude >= 1) {
        const SplitValue split = Split(magnitude);
        const int roundedDecimals = std::min(kPrecision, rules.digitBudget - split.integerDigits);
        integerPart = split.integerPart;
        std::uint64_t fraction =
            RoundAfterBias(split.fraction, roundedDecimals, rules.roundingBias);
        if (fraction == PowerOfTen(roundedDecimals)) {
            ++integerPart;
            fraction = 0;
        }
        decimals = fraction * PowerOfTen(kPrecision - roundedDecimals);
    } else {
        decimals = RoundAfterBias(magnitude, kPrecision, rules.roundingBias);
        if (decimals == PowerOfTen(kPrecision)) {
            integerPart = 1;
            decimals = 0;
        }
    }
    std::string text = negative ? "-" : "";
    text += std::to_string(integerPart);
    // The separator would stand after the 16th character.
    if (text.size() >= kFixedLengthLimit) return std::nullopt;
    const std::size_t separatorPosition = text.size() + 1;
    const std::string decimalDigits = std::to_string(decimals);
    text += kSeparatorMark;
    text.append(kPrecision - decimalDigits.size(), '0');
    text += decimalDigits;
    // With its 15 decimals the text is always longer than the limit: cut, without rounding.
    const std::size_t limit = kFixedLengthLimit + (negative ? 1 : 0);
    if (separatorPosition < limit) text.resize(limit);
    RemoveTrailing(text, '0');
    RemoveTrailing(text, kSeparatorMark);
    return text;
}

std::string Write(const Extended& value, const WritingRules& rules,
                  const TFormatSettings& settings) {
    if (value == 0) return ext::signbit(value) ? "-0" : "0";
    if (ext::isnan(value)) throw EInvalidOp();
    if (ext::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    const bool negative = value < 0;
    const Extended magnitude = ext::fabs(value);
    std::optional<std::string> text;
    if (magnitude >= kSmallValueThreshold) text = Fixed(magnitude, negative, rules);
    if (!text) text = Scientific(magnitude, negative, rules);
    const std::size_t mark = text->find(kSeparatorMark);
    if (mark != std::string::npos) text->replace(mark, 1, EncodeUtf8(settings.DecimalSeparator));
    return *text;
}

}  // namespace

std::string FloatToStr(double value, const TFormatSettings& settings) {
    return Write(value, kBinary64Rules, settings);
}

std::string FloatToStr(long double value, const TFormatSettings& settings) {
    return Write(Extended(value), kExtendedRules, settings);
}

std::string FloatToStr(double value) {
    return FloatToStr(value, DefaultFormatSettings());
}

std::string FloatToStr(long double value) {
    return FloatToStr(value, DefaultFormatSettings());
}
