/*
 * Turns raw input bytes into a separator pair, judges number texts with a pattern of its own, and
 * aborts with a report when a property fails. Separators are drawn first, because that moves the
 * caller's pointer and size on to the bytes of the text. SyntaxAdmits works without the reading
 * code, whereas CheckWrittenText calls StrToFloat to read a text back. Both search through Utf8,
 * since separators are code points and texts are bytes. The compiled pattern is the only state
 * kept between calls.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <regex>

#include "runtime/errors.h"

namespace {

// The drawn byte is the index here, so reordering the entries changes what existing inputs mean.
constexpr char32_t kCommonSeparators[] = {U'.',  U',',      U' ',      U'\u00A0',    U'\u202F',
                                          U'\'', U'\u066B', U'\u2019', U'\U0010FFFF'};

// Characters FloatToStr writes for a finite value besides the decimal separator.
bool IsWrittenCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'-' || c == U'E';
}

bool IsNumberCharacter(char32_t c) {
    return IsWrittenCharacter(c) || c == U'+' || c == U'e';
}

// The trimmed number: [+-]? (d+ (. d*)? | . d+) ([eE] [+-]? d+)?, between bytes 0..32.
const std::regex& PointedNumber() {
    // Compiled once, on the first call. Group 1 is the number without its surrounding blanks,
    // which SyntaxAdmits measures and returns.
    static const std::regex pattern(
        R"(^[\x00-\x20]*([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)[\x00-\x20]*$)");
    return pattern;
}

}  // namespace

void Require(bool holds, const char* property, const std::string& detail) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n  %s\n", property, detail.c_str());
    std::abort();
}

TFormatSettings DrawSeparators(const std::uint8_t*& data, std::size_t& size) {
    char32_t drawn[2];
    for (char32_t& separator : drawn) {
        std::uint8_t byte = 0;
        if (size > 0) {
            byte = *data++;
            --size;
        }
        // Byte 1 gives ',' from the table; byte 9, the first past its end, gives U+0009.
        separator = byte < std::size(kCommonSeparators) ? kCommonSeparators[byte] : byte;
    }
    return TFormatSettings{drawn[0], drawn[1]};
}

std::string Describe(const std::string& text, const TFormatSettings& settings) {
    std::string out = "\"";
    char buffer[32];
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal \x in the text cannot pass for an escaped
        // byte.
        if (byte >= 32 && byte < 127 && c != '\\') {
            out += c;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
            out += buffer;
        }
    }
    std::snprintf(buffer, sizeof buffer, "\" with U+%04X U+%04X",
                  static_cast<unsigned>(settings.DecimalSeparator),
                  static_cast<unsigned>(settings.ThousandSeparator));
    return out + buffer;
}

std::string Utf8(char32_t c) {
    std::string out;
    // Each continuation byte carries six bits: U+202F becomes E2, then 80 from shift 6 and AF from
    // shift 0.
    auto continuation = [&](int shift) { out += static_cast<char>(0x80 | ((c >> shift) & 0x3F)); };
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        continuation(0);
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        continuation(6);
        continuation(0);
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        continuation(12);
        continuation(6);
        continuation(0);
    }
    return out;
}

bool SyntaxAdmits(const std::string& text, const TFormatSettings& settings,
                  std::string& normalised) {
    const std::string decimal = Utf8(settings.DecimalSeparator);
    if (settings.ThousandSeparator != settings.DecimalSeparator &&
        text.find(Utf8(settings.ThousandSeparator)) != std::string::npos)
        return false;
    // Must come before the replacement below, after which a point in the text would look like the
    // decimal separator.
    if (settings.DecimalSeparator != U'.' && text.find('.') != std::string::npos) return false;
    std::string pointed = text;
    // Only the first one is replaced: "1,5,2" becomes "1.5,2", which the pattern then rejects.
    if (std::size_t at = pointed.find(decimal); at != std::string::npos)
        pointed.replace(at, decimal.size(), ".");
    std::smatch match;
    if (!std::regex_match(pointed, match, PointedNumber()) || match.length(1) > 255) return false;
    normalised = match.str(1);
    return true;
}

void CheckWrittenText(long double value, const std::string& written,
                      const TFormatSettings& settings) {
    const char32_t decimal = settings.DecimalSeparator, thousands = settings.ThousandSeparator;
    const std::string detail = "written " + Describe(written, settings);
    if (thousands != decimal && !IsWrittenCharacter(thousands))
        Require(written.find(Utf8(thousands)) == std::string::npos,
                "no thousands separator is written", detail);
    // With '5' as the decimal separator, 1.5 would be written "155", so reading back proves
    // nothing.
    if (IsNumberCharacter(decimal) || IsNumberCharacter(thousands)) return;

    long double readBack = 0;
    try {
        readBack = StrToFloat(written, settings);
    } catch (const Exception& e) {
        Require(false, "a written text reads back", detail + ": " + e.what());
    }
    // Compares sign bits because -0 == 0 would hide a lost sign.
    Require(std::signbit(readBack) == std::signbit(value), "the sign reads back", detail);
    if (value == 0) {
        Require(readBack == 0, "zero reads back as zero", detail);
        return;
    }
    const long double magnitude = std::fabs(value);
    const bool fixedBelowOne = magnitude >= 1e-5L && magnitude < 1;
    const long double allowed = (fixedBelowOne ? 1.1e-14L : 1.1e-14L * magnitude) +
                                2 * std::numeric_limits<long double>::denorm_min();
    char numbers[128];
    // 21 significant digits tell any two 64-bit significands apart, so a one-bit difference shows
    // in the report.
    std::snprintf(numbers, sizeof numbers, " for %.21Lg, read back %.21Lg", value, readBack);
    Require(std::fabs(readBack - value) <= allowed, "the text is within 15-digit rounding",
            detail + numbers);
}
