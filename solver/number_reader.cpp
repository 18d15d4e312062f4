#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "solver/extended.h"
#include "solver/number_text.h"
#include "solver/utf8.h"

namespace {

constexpr std::size_t kLongestText = 255;
constexpr std::int64_t kExponentSplit = 4930;

// The parts of a text that matched the number syntax.
struct NumberSyntax {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    std::int64_t exponent = 0;  // saturated to the 32-bit range
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TakeDigits(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length])) ++length;
    const std::string_view digits = text.substr(0, length);
    text.remove_prefix(length);
    return digits;
}

// Skips a leading "+" or "-"; true for "-".
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// The exponent's value, held at the 32-bit limits once it passes them rather than wrapping.
std::int64_t SaturatedExponent(std::string_view digits, bool negative) {
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : INT32_MAX;
    std::int64_t magnitude = 0;
    for (const char digit : digits) {
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude >= limit) {
            magnitude = limit;
            break;
        }
    }
    return negative ? -magnitude : magnitude;
}

// [+-] (digits [. digits*] | . digits) [(E|e) [+-] digits], and nothing after it.
std::optional<NumberSyntax> ParseNumber(std::string_view text) {
    NumberSyntax number;
    number.negative = TakeSign(text);
    number.integerDigits = TakeDigits(text);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        number.fractionDigits = TakeDigits(text);
    }
    if (number.integerDigits.empty() && number.fractionDigits.empty()) return std::nullopt;
    if (!text.empty() && (text.front() == 'E' || text.front() == 'e')) {
        text.remove_prefix(1);
        const bool negativeExponent = TakeSign(text);
        const std::string_view exponentDigits = TakeDigits(text);
        if (exponentDigits.empty()) return std::nullopt;
        number.exponent = SaturatedExponent(exponentDigits, negativeExponent);
    }
    if (!text.empty()) return std::nullopt;
    return number;
}

// 10^count as the product of `count` factors of 10, each rounded. Past the extended range the
// product stays infinite, so the remaining factors are skipped.
Extended PowerOfTen(std::int64_t count) {
    Extended power = 1;
    for (std::int64_t i = 0; i < count && !ext::isinf(power); ++i) power *= 10;
    return power;
}

Extended Scale(const Extended& value, const Extended& power, bool divide) {
    return divide ? value / power : value * power;
}

Extended ValueOf(const NumberSyntax& number) {
    Extended value = 0;
    for (const std::string_view digits : {number.integerDigits, number.fractionDigits}) {
        for (const char digit : digits) {
            value *= 10;
            value += digit - '0';
        }
    }
    if (number.negative) value *= -1;
    // A zero stays zero with its sign at any exponent (0·∞ would otherwise give NaN).
    if (value == 0) return value;
    const std::int64_t exponent =
        number.exponent - static_cast<std::int64_t>(number.fractionDigits.size());
    const bool divide = exponent < 0;
    std::int64_t remaining = divide ? -exponent : exponent;
    if (remaining > kExponentSplit) {
        value = Scale(value, PowerOfTen(kExponentSplit), divide);
        remaining -= kExponentSplit;
    }
    value = Scale(value, PowerOfTen(remaining), divide);
    // Below the range the quotient is zero; beyond it the value is infinite: the overflow.
    if (ext::isinf(value)) throw EOverflow();
    return value;
}

// The text with the first decimal separator made ".".
std::string WithPoint(const std::string& text, const std::string& decimalSeparator) {
    const std::size_t position = text.find(decimalSeparator);
    if (position == std::string::npos) return text;
    std::string pointed(text, 0, position);
    pointed += '.';
    pointed.append(text, position + decimalSeparator.size());
    return pointed;
}

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool TextToFloat(const std::string& text, long double& value, const TFormatSettings& settings) {
    // Separators are matched as their whole UTF-8 sequences; in valid UTF-8 such a sequence can
    // only match at a character boundary.
    const std::string decimalSeparator = EncodeUtf8(settings.DecimalSeparator);
    const std::string thousandSeparator = EncodeUtf8(settings.ThousandSeparator);
    if (settings.ThousandSeparator != settings.DecimalSeparator &&
        text.find(thousandSeparator) != std::string::npos) {
        return false;
    }
    if (settings.DecimalSeparator != U'.' && text.find('.') != std::string::npos) return false;
    const std::string pointed = WithPoint(text, decimalSeparator);
    const std::string_view trimmed = Trim(pointed);
    if (trimmed.size() > kLongestText) return false;
    const std::optional<NumberSyntax> number = ParseNumber(trimmed);
    if (!number) return false;
    value = static_cast<long double>(ValueOf(*number));
    return true;
}

bool TextToFloat(const std::string& text, long double& value) {
    return TextToFloat(text, value, DefaultFormatSettings());
}

long double StrToFloat(const std::string& text, const TFormatSettings& settings) {
    long double value = 0;
    if (!TextToFloat(text, value, settings)) {
        std::string message = "\"";
        message += text;
        message += "\" is an invalid float";
        throw EConvertError(message);
    }
    return value;
}

long double StrToFloat(const std::string& text) {
    return StrToFloat(text, DefaultFormatSettings());
}
