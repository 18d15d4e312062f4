/*
 * Reduces the separator strings Qt gives to single characters, going through UTF-32 so that one
 * outside the 16-bit range stays whole.
 */
#include "app/locale_settings.h"

namespace {

char32_t FirstCharacter(const QString& text, char32_t fallback) {
    const std::u32string characters = text.toStdU32String();
    return characters.empty() ? fallback : characters.front();
}

}  // namespace

TFormatSettings FormatSettingsOf(const QLocale& locale) {
    return TFormatSettings{FirstCharacter(locale.decimalPoint(), U'.'),
                           FirstCharacter(locale.groupSeparator(), U',')};
}
