#include "app/start_up.h"

#include <QLocale>

#include "app/locale_settings.h"
#include "app/unit1.h"
#include "solver/format_settings.h"
#include "toolkit/application.h"

void StartUp() {
    Application->Initialize();
    // Once, before any number is read or written: nothing locks the settings. In a browser the
    // system locale is the browser's first language, which emscripten passes on as LANG.
    SetDefaultFormatSettings(FormatSettingsOf(QLocale::system()));
    Application->CreateForm(Form1);
}
