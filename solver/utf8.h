#pragma once
// The UTF-8 bytes of one Unicode character, the form in which separators meet texts.

#include <string>

// EncodeUtf8(U'.') == "."   EncodeUtf8(U'\u00A0') == "\xC2\xA0"
// EncodeUtf8(U'\u202F') == "\xE2\x80\xAF"   EncodeUtf8(U'\U0001F600') == "\xF0\x9F\x98\x80"
// A code point that is no Unicode scalar value (a surrogate, above U+10FFFF) gives U+FFFD.
inline std::string EncodeUtf8(char32_t character) {
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) character = 0xFFFD;
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) return {byte(character)};
    const char32_t continuation = 0x80;
    if (character < 0x800) {
        return {byte(0xC0 | (character >> 6)), byte(continuation | (character & 0x3F))};
    }
    if (character < 0x10000) {
        return {byte(0xE0 | (character >> 12)), byte(continuation | ((character >> 6) & 0x3F)),
                byte(continuation | (character & 0x3F))};
    }
    return {byte(0xF0 | (character >> 18)), byte(continuation | ((character >> 12) & 0x3F)),
            byte(continuation | ((character >> 6) & 0x3F)),
            byte(continuation | (character & 0x3F))};
}
