#pragma once
// Reading a field's text as a number and writing a number as the text the user sees.
//
// "Extended" values are those of the x87 80-bit format (solver/extended.h), passed as
// `long double`, which holds each of them exactly on every platform; a long double that is none
// of them is rounded to one first. Every `double` is binary64. Texts are UTF-8.
// Each conversion takes the two separators as a parameter; the overloads without it use
// DefaultFormatSettings() (solver/format_settings.h). The errors raised are those of
// solver/errors.h.

#include <string>

#include "solver/errors.h"
#include "solver/format_settings.h"

// Reads `text` as an extended value. In this order:
//  1. reject if the thousands separator (when it differs from the decimal one) occurs anywhere;
//  2. reject if the decimal separator is not "." and the text contains ".";
//  3. the first decimal separator becomes ".";
//  4. bytes 0..32 are trimmed from both ends; 5. more than 255 bytes left: reject;
//  6. the rest must be [+-] (digits [. digits*] | . digits) [(E|e) [+-] digits], nothing else;
//  7. v is built digit by digit (v·10, then + d, each rounded), negated for "-", then multiplied
//     (divided) by 10^|x|, x the exponent less the decimals, the power built by ×10 steps; past
//     4930 steps v takes the first 4930 and the power starts again from 1 for the rest.
// An exponent beyond 32 bits saturates. A value below the extended range reads as zero with its
// sign; a value beyond it raises EOverflow. Returns false, `value` untouched, on rejection.
//   settings {'.', ','}:
//     "0.001" -> 0.001L       " 0.5 " -> 0.5L       "+.5e+1" -> 5       "5." -> 5
//     "007" -> 7              "-0" -> -0.0L         "\t2.5\n" -> 2.5L
//     "0,001", "1,000.5" -> false (thousands)       "1.5.2", "", ".", "1e", "Inf", "0x10" -> false
//     "1e-400" -> 0x95fe7e07c91efafbp-1392L (1 / the 400-step power; 1e-400L is one ulp less)
//     "1e-9999", "0e99999", "1e-99999999999" -> 0       "-1e-9999" -> -0.0L
//     "1e5000", "1e4294967297" -> EOverflow         256 digits -> false (length)
//   settings {',', U'\u00A0'}:
//     "0,001" -> 0.001L       "0.001" -> false (point)   "1\u00A0000" -> false (thousands)
bool TextToFloat(const std::string& text, long double& value, const TFormatSettings& settings);
bool TextToFloat(const std::string& text, long double& value);

// TextToFloat, raising EConvertError `"<text>" is an invalid float` on rejection, the text
// exactly as passed: StrToFloat(" 1x ") raises `" 1x " is an invalid float`.
long double StrToFloat(const std::string& text, const TFormatSettings& settings);
long double StrToFloat(const std::string& text);

// Rounds to the nearest binary64 value; small magnitudes round to a subnormal or to zero, the
// sign kept. A finite value whose magnitude rounds beyond DBL_MAX raises EOverflow; infinities
// and NaNs pass unchanged.
//   StoreReal(1e-400L) -> 0.0     StoreReal(-1e-400L) -> -0.0    StoreReal(1e-310L) -> 1e-310
//   StoreReal(StrToFloat("1.7976931348623158e308")) -> DBL_MAX
//   StoreReal(StrToFloat("1.7976931348623159e308")), StoreReal(1e400L) -> EOverflow
double StoreReal(long double value);

// Writes `value` in the general number format with 15 significant digits and the decimal
// separator (as its UTF-8 bytes); never a thousands separator. Zero is "0" or "-0", infinities
// "+Inf" and "-Inf"; a NaN raises EInvalidOp. Otherwise, with the budget 15 and the bias
// 2.2204460493e-16 for binary64, 17 and 1.0842021725e-19 for extended, and "rounding q" meaning
// q + bias·q in extended, then rounded half up to the stated decimals exactly:
//  - fixed text for 1e-5 <= |v| < 1e15: sign, integer part ("0" below 1), separator, 15
//    decimals; at or above 1 the fraction is rounded to min(15, budget - integer digits)
//    decimals (a carry adds to the integer part), below 1 |v| is rounded to 15 decimals;
//  - scientific instead when |v| < 1e-5, |v| >= 1e15, or the separator would stand after the
//    16th character: 15 significant digits, "E", the exponent ("-" or nothing, no leading zeros);
//    below 1, |v| is first multiplied by 10 (each product rounded in extended) until it reaches
//    0.1 less the bias, and the 15 digits are its 15 decimals by rounding; from 1e15 on they are
//    the integer's first 15, raised by the 16th at 5 or more, without the bias;
//  - a fixed text longer than 16 characters (17 when negative) is cut there, not rounded, when
//    the separator stands before that character; then trailing "0"s and a trailing separator go.
//   binary64, separator '.':
//     0.865234375 -> "0.865234375"   -3 -> "-3"   1e-5 -> "0.00001"   1.5e-6 -> "1.5E-6"
//     1e15 -> "1E15"                 123456789012345.59375 -> "123456789012346"
//     -123456789012345 -> "-1.23456789012345E14"   999999999999999.875 -> "1E15"
//     1.0/3 -> "0.33333333333333"    2.0/3 -> "0.66666666666666"    0.1 + 0.2 -> "0.3"
//     0x1p60 -> "1.15292150460685E18"   9.99999999999999e-6 -> "1E-5"
//     99999.99999999999 -> "100000"     1e-310 -> "9.99999999999997E-311"
//     DBL_MAX -> "1.79769313486232E308"
//   binary64, separator ',': 0.865234375 -> "0,865234375"   1.5e-6 -> "1,5E-6"
//   extended, separator '.':
//     123456789012345.59375L -> "123456789012345.59"   999999999999999.875L -> "999999999999999.88"
//     (long double)1.2345678901234568 -> "1.23456789012345"
//     (long double)9.99999999999999e-6 -> "9.99999999999999E-6"
std::string FloatToStr(double value, const TFormatSettings& settings);
std::string FloatToStr(long double value, const TFormatSettings& settings);
std::string FloatToStr(double value);
std::string FloatToStr(long double value);
