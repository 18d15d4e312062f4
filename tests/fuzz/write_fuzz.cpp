// Writing any binary64 and any x87 extended bit pattern. A finite value is always written, with
// no thousands separator, and reads back to itself within the 15-digit rounding; infinities
// are "+Inf" and "-Inf"; NaNs raise the invalid-operation error.
//
// Of the x87's non-canonical encodings, pseudo-denormals (exponent field 0, integer bit set) are
// numbers to the FPU, which reads them as if the exponent field were 1, so they are written as
// those numbers. Unnormals (exponent field 1 to 0x7FFE, integer bit clear), pseudo-infinities
// and pseudo-NaNs (exponent field 0x7FFF, integer bit clear) are invalid operands to the FPU:
// like a NaN they raise the invalid-operation error.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "solver/errors.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

enum class Kind { Finite, Infinite, Invalid };

// Classifies by the bits alone, without asking the FPU.
Kind ExtendedKind(const std::uint8_t (&bits)[10]) {
    const unsigned exponent = (bits[9] & 0x7Fu) << 8 | bits[8];
    const bool integerBit = (bits[7] & 0x80u) != 0;
    bool fractionZero = (bits[7] & 0x7Fu) == 0;
    for (int i = 0; i < 7; ++i) fractionZero = fractionZero && bits[i] == 0;
    if (exponent == 0x7FFF) {
        return integerBit && fractionZero ? Kind::Infinite : Kind::Invalid;
    }
    if (exponent != 0 && !integerBit) return Kind::Invalid;
    return Kind::Finite;
}

Kind DoubleKind(double value) {
    if (std::isnan(value)) return Kind::Invalid;
    return std::isinf(value) ? Kind::Infinite : Kind::Finite;
}

template <typename Real>
void CheckWrite(Real value, Kind kind, bool negative, const TFormatSettings& settings) {
    std::string written;
    try {
        written = FloatToStr(value, settings);
    } catch (const EInvalidOp&) {
        Require(kind == Kind::Invalid, "only an invalid operand fails to be written",
                Describe("", settings));
        return;
    }
    const std::string detail = "written " + Describe(written, settings);
    Require(kind != Kind::Invalid, "an invalid operand raises the invalid-operation error", detail);
    if (kind == Kind::Infinite) {
        Require(written == (negative ? "-Inf" : "+Inf"), "an infinity is written +Inf or -Inf",
                detail);
        return;
    }
    CheckWrittenText(value, written, settings);
}

}  // namespace

// Input: two separator bytes, a byte whose low bit picks binary64 (0) or extended (1), then
// the value's little-endian bytes (8 or 10; missing ones are 0).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TFormatSettings settings = DrawSeparators(data, size);
    const bool extended = size > 0 && (data[0] & 1u) != 0;
    if (size > 0) {
        ++data;
        --size;
    }
    std::uint8_t bits[10] = {};
    std::memcpy(bits, data, std::min(size, sizeof bits));
    const bool negative = (bits[extended ? 9 : 7] & 0x80u) != 0;

    if (extended) {
        long double value = 0;
        std::memcpy(&value, bits, sizeof bits);
        CheckWrite(value, ExtendedKind(bits), negative, settings);
    } else {
        double value = 0;
        std::memcpy(&value, bits, sizeof value);
        CheckWrite(value, DoubleKind(value), negative, settings);
        CheckWrite(static_cast<long double>(value), DoubleKind(value), negative, settings);
    }
    return 0;
}
