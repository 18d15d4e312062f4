#pragma once
// The number format the user's locale asks for.

#include <QLocale>

#include "solver/format_settings.h"

// The decimal and thousands separators of `locale`: the first character of each, or "." and ","
// where the locale gives none.
//   QLocale("en_US") -> {'.', ','}   QLocale("de_DE") -> {',', '.'}
//   QLocale("ru_RU") -> {',', U+00A0 no-break space}
TFormatSettings FormatSettingsOf(const QLocale& locale);
