// With Qt linked statically, a plugin is in the program only when something imports it: here the
// Windows platform, and for the tests (BISECTION_OFFSCREEN_PLATFORM) the offscreen one. Built
// only for a static Qt on Windows. The imports register before main, and Qt first looks for a
// platform when TApplication::Initialize makes the QApplication, so their order among the other
// static constructors does not matter.

#include <QtPlugin>

Q_IMPORT_PLUGIN(QWindowsIntegrationPlugin)
#ifdef BISECTION_OFFSCREEN_PLATFORM
Q_IMPORT_PLUGIN(QOffscreenIntegrationPlugin)
#endif
