#pragma once
// Qt's own texts (a line edit's context menu, its standard buttons and shortcuts) in the user's
// language, as any Qt program with Qt's translations shows them. The program's own captions and
// the error box's texts are not Qt's and stay as they are.

class QObject;

// Installs, into the running application, Qt's catalogue "qtbase" for the first of the system
// locale's UI languages that Qt ships one for (the locale on Linux, the user's UI language on
// Windows, the browser's language there), read from Qt's translations folder
// (QLibraryInfo::TranslationsPath), which the Windows build carries within the executable
// (cmake/qt_translations.cmake). In a browser the page fetches the one catalogue it needs from
// the folder translations/ beside the program, and it is installed once it has come, so that
// the download carries no language the user does not read. None is installed for English or a
// language Qt has no catalogue for. The window's layout direction stays as the application had it:
// a catalogue of a right-to-left language does not mirror a form whose controls have fixed places.
//   LANG=ru_RU.UTF-8: the line edit's menu offers "&Отменить" … "Выделить всё"
void InstallQtTranslations(QObject& application);
