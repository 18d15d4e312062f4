#include "toolkit/font_configuration.h"

#ifdef BISECTION_HAVE_FONTCONFIG

#include <fontconfig/fontconfig.h>
#include <locale.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <system_error>

namespace {

// The thread reads the files' numbers in a locale of its own, as the C library would in the
// C locale: Qt sets the process's locale meanwhile, and the application then puts LC_NUMERIC
// back to "C", in which the configuration was read on the main thread.
// Parsing it may overflow a small stack (a low `ulimit -s`); the handler of the fatal signal,
// which passes on what the libraries said, then needs a stack of its own to run on.
alignas(16) char signalStack[65536];

void LoadConfiguration() {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c == locale_t{}) return;
    stack_t stack = {};
    stack.ss_sp = signalStack;
    stack.ss_size = sizeof signalStack;
    sigaltstack(&stack, nullptr);
    uselocale(c);
    FcInit();
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(c);
    stack.ss_flags = SS_DISABLE;
    sigaltstack(&stack, nullptr);
}

// Linux places a new thread on its creator's processor, where the two would take turns for as
// long as the loading lasts; on any other the process may use, they run side by side.
void AwayFromThisProcessor(std::thread& thread) {
    cpu_set_t others;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof others, &others) != 0) return;
    CPU_CLR(here, &others);
    if (CPU_COUNT(&others) > 0)
        pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
}

}  // namespace

FontConfigurationLoad::FontConfigurationLoad() {
    // Alone on one processor the thread's start would be cost without overlap.
    cpu_set_t usable;
    if (sched_getaffinity(0, sizeof usable, &usable) == 0 && CPU_COUNT(&usable) < 2) return;
#ifdef __GLIBC__
    // The C library would give this thread a heap of its own, and each of Qt's threads started
    // later another, each with pages of its own: one heap for all of them takes some 90 kB less
    // at the peak, and start-up, on two cores, took no measurably longer (docs/performance.md).
    mallopt(M_ARENA_MAX, 1);
#endif
    try {
        loader_ = std::thread(LoadConfiguration);
    } catch (const std::system_error&) {
        return;
    }
    AwayFromThisProcessor(loader_);
}

FontConfigurationLoad::~FontConfigurationLoad() {
    if (loader_.joinable()) loader_.join();
}

#else

FontConfigurationLoad::FontConfigurationLoad() = default;
FontConfigurationLoad::~FontConfigurationLoad() = default;

#endif
