/*
 * Converts the system locale into format settings and installs them as the default.
 */
#include "app/locale_format.h"

#include <QLocale>

#include "runtime/format_settings.h"
#include "toolkit/locale_settings.h"

void UseLocaleNumberFormat() {
    SetDefaultFormatSettings(FormatSettingsOf(QLocale::system()));
}
