#include "app/start_up.h"

#include <QLocale>

#include "app/unit1.h"
#include "runtime/format_settings.h"
#include "toolkit/application.h"
#include "toolkit/locale_settings.h"

void StartUp() {
    Application->Initialize();
    // Once, before any number is read or written: nothing locks the settings. In a browser the
    // system locale is the browser's first language, which emscripten passes on as LANG.
    SetDefaultFormatSettings(FormatSettingsOf(QLocale::system()));
    Application->CreateForm(Form1);
}
