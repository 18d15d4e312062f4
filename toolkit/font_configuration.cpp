#include "toolkit/font_configuration.h"

#ifdef BISECTION_HAVE_FONTCONFIG

#include <fontconfig/fontconfig.h>
#include <locale.h>

#include <system_error>

namespace {

// The thread reads the files' numbers in a locale of its own, as the C library would in the
// C locale: Qt sets the process's locale meanwhile, and the application then puts LC_NUMERIC
// back to "C", in which the configuration was read on the main thread.
void LoadConfiguration() {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c == locale_t{}) return;
    uselocale(c);
    FcInit();
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(c);
}

}  // namespace

FontConfigurationLoad::FontConfigurationLoad() {
    try {
        loader_ = std::thread(LoadConfiguration);
    } catch (const std::system_error&) {
    }
}

FontConfigurationLoad::~FontConfigurationLoad() {
    if (loader_.joinable()) loader_.join();
}

#else

FontConfigurationLoad::FontConfigurationLoad() = default;
FontConfigurationLoad::~FontConfigurationLoad() = default;

#endif
