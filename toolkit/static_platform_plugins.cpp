// With Qt linked statically, each plugin registers itself from a constructor of its own, which
// may run after the one of the toolkit's application object: that creates the QApplication before
// main, and would find no platform. These registrations run before any ordinary constructor.
// Built only for a static Qt on Windows; BISECTION_OFFSCREEN_PLATFORM adds the tests' platform.

#include <QtPlugin>

extern const QStaticPlugin qt_static_plugin_QWindowsIntegrationPlugin();
#ifdef BISECTION_OFFSCREEN_PLATFORM
extern const QStaticPlugin qt_static_plugin_QOffscreenIntegrationPlugin();
#endif

namespace {

struct PlatformPlugins {
    PlatformPlugins() {
        qRegisterStaticPluginFunction(qt_static_plugin_QWindowsIntegrationPlugin());
#ifdef BISECTION_OFFSCREEN_PLATFORM
        qRegisterStaticPluginFunction(qt_static_plugin_QOffscreenIntegrationPlugin());
#endif
    }
};

__attribute__((init_priority(101))) PlatformPlugins platformPlugins;

}  // namespace
