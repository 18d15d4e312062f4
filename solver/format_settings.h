#pragma once
// The process-wide number format: which characters separate decimals and thousands.

// The user's decimal and thousands separators, each one whole Unicode character (a code point
// that is not a Unicode scalar value stands for U+FFFD).
struct TFormatSettings {
    char32_t DecimalSeparator;
    char32_t ThousandSeparator;
};

// The process-wide settings: {U'.', U','} until SetDefaultFormatSettings is called. The
// application sets them once at start-up, before the first conversion; nothing is locked.
const TFormatSettings& DefaultFormatSettings();
void SetDefaultFormatSettings(const TFormatSettings& settings);
