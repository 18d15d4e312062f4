#pragma once
// What both fuzz targets check about number text, written apart from the code under test so
// that a fault in it cannot hide itself here.

#include <cstddef>
#include <cstdint>
#include <string>

#include "solver/number_text.h"

// Reports a broken property and aborts, so that libFuzzer keeps the input.
void Require(bool holds, const char* property, const std::string& detail);

// Draws a decimal and a thousands separator from the first two bytes of the input and drops
// them. A byte below 9 picks a separator people use ('.' ',' ' ' U+00A0 U+202F '\'' U+066B
// U+2019 U+10FFFF); any other byte is that code point (so 0x2C is ',' and 0xA0 is U+00A0).
// Missing bytes count as 0. Equal separators are drawn as often as any other pair.
TFormatSettings DrawSeparators(const std::uint8_t*& data, std::size_t& size);

// The text and separators for a report, bytes outside printable ASCII escaped:
// ("1\xC2\xA05", {U'\u00A0', U','}) gives "\"1\\xC2\\xA05\" with U+00A0 U+002C".
std::string Describe(const std::string& text, const TFormatSettings& settings);

// The UTF-8 form of a code point: Utf8(U'\u00A0') == "\xC2\xA0".
std::string Utf8(char32_t codePoint);

// Whether reading should accept `text`, by the rules alone: the thousands check and the point
// check on the text as given, the first decimal separator made ".", blanks and control
// characters trimmed, at most 255 characters, then [+-]? (d+ (. d*)? | . d+) ([eE] [+-]? d+)?.
// On acceptance `normalised` is the trimmed text with "." as its decimal point:
// ("\t1,5 ", {',', ' '}) is rejected (a blank is the thousands separator), ("1,5", {',', '.'})
// gives "1.5", ("1.5", {',', ' '}) is rejected (point check), ("5.", {'.', ','}) gives "5.".
bool SyntaxAdmits(const std::string& text, const TFormatSettings& settings,
                  std::string& normalised);

// Checks a text that FloatToStr wrote for the finite `value`: it holds no thousands separator
// (unless that is a character a number is written with), and where the separators cannot be
// mistaken for parts of a number it reads back to within the 15-digit rounding of `value`:
// exactly for zero, its sign kept; within 1.1e-14 for 1e-5 <= |value| < 1, whose text keeps
// at most 14 decimals; otherwise within a relative 1.1e-14, plus two of the smallest
// subnormals of the extended format for values down there.
void CheckWrittenText(long double value, const std::string& written,
                      const TFormatSettings& settings);
