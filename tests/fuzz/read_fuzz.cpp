// Reading any bytes with any separator pair: the verdict follows the rules, the value is the
// number the text says (or the overflow error when it is beyond the extended range), and the
// value written back out reads as itself.

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "solver/errors.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// How far the reading may stray from the number the text says, relative to it: each of its
// roundings is off by at most half an extended ulp, and there are at most two for each of 255
// digits and for each of twice 4930 factors of ten, and a few for the sign and the scaling.
constexpr long double kReadingError = (2 * 255 + 2 * 4930 + 8) * (LDBL_EPSILON / 2);

// The C library's correctly rounded reading, which the text's own steps must come close to.
void CheckValue(long double value, bool overflowed, const std::string& normalised,
                const std::string& detail) {
    const long double reference = std::strtold(normalised.c_str(), nullptr);
    const long double nearMax = LDBL_MAX * (1 - kReadingError);
    if (overflowed) {
        Require(std::fabs(reference) >= nearMax, "only a value beyond the range overflows", detail);
        return;
    }
    Require(std::isfinite(value), "an accepted value is finite", detail);
    Require(std::signbit(value) == (normalised[0] == '-'), "the value has the text's sign", detail);
    if (std::isinf(reference)) {
        Require(std::fabs(value) >= nearMax, "a value beyond the range overflows", detail);
    } else if (std::fabs(reference) >= 1e-4900L) {
        Require(std::fabs(value - reference) <= kReadingError * std::fabs(reference),
                "the value is the number the text says", detail);
    } else {
        Require(std::fabs(value) < 1e-4890L, "a tiny text reads as a tiny value", detail);
    }
}

void CheckStored(long double value, const TFormatSettings& settings, const std::string& detail) {
    // Halfway between the largest binary64 value and 2^1024: from here on the rounding
    // goes to infinity.
    const long double overflowFrom = static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970);
    double stored = 0;
    try {
        stored = StoreReal(value);
    } catch (const EOverflow&) {
        Require(std::fabs(value) >= overflowFrom, "storing overflows only beyond binary64", detail);
        return;
    }
    Require(std::fabs(value) < overflowFrom, "storing beyond binary64 overflows", detail);
    const double nearest = static_cast<double>(value);
    Require(stored == nearest && std::signbit(stored) == std::signbit(nearest),
            "storing rounds to the nearest binary64", detail);
    CheckWrittenText(stored, FloatToStr(stored, settings), settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TFormatSettings settings = DrawSeparators(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string detail = Describe(text, settings);

    long double value = 0;
    bool accepted = false, overflowed = false;
    try {
        accepted = TextToFloat(text, value, settings);
    } catch (const EOverflow&) {
        overflowed = true;
    }
    std::string normalised;
    const bool admitted = SyntaxAdmits(text, settings, normalised);
    Require(admitted == (accepted || overflowed), "the text is accepted exactly as the rules say",
            detail);

    try {
        const long double strict = StrToFloat(text, settings);
        Require(accepted && std::memcmp(&strict, &value, 10) == 0,
                "StrToFloat gives what TextToFloat gives", detail);
    } catch (const EConvertError& e) {
        // Every byte of the text, a NUL too.
        Require(!admitted && e.Message() == "\"" + text + "\" is an invalid float",
                "the conversion error quotes the text as passed", detail);
    } catch (const EOverflow&) {
        Require(overflowed, "StrToFloat overflows where TextToFloat does", detail);
    }
    if (!admitted) return 0;

    CheckValue(value, overflowed, normalised, detail);
    if (overflowed) return 0;
    CheckStored(value, settings, detail);
    CheckWrittenText(value, FloatToStr(value, settings), settings);
    return 0;
}
