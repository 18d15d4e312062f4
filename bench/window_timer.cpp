// Times programs from their start to their window being shown, from outside, so that the
// program itself carries no hook for it. Each run starts the program, waits on the X server
// for the top-level window with the given title to be mapped, asks it to close as a window
// manager would (WM_DELETE_WINDOW), and reads the peak resident memory of the whole run.
//
//   window_timer RUNS TITLE PROGRAM...
// runs the programs in turns (after one unmeasured round to warm the caches), starting each round
// with the next program, so that none is always first, and prints one line per round:
//   <first program's seconds> <its peak kB> <second program's seconds> <its peak kB> ...
// Needs DISPLAY (for instance under xvfb-run). Exits 1 when a program fails to show its
// window within 30 s or does not end with code 0 within 30 s of being closed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/x11/x11_close_request.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measurement {
    double seconds;
    long peakKilobytes;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "window_timer: %s\n", message.c_str());
    std::exit(1);
}

// A window may be gone by the time its title is asked for; that is no reason to stop.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

bool HasTitle(Display* display, Window window, const char* title) {
    XTextProperty name;
    if (XGetWMName(display, window, &name) == 0 || name.value == nullptr) return false;
    const bool same =
        name.nitems == std::strlen(title) && std::memcmp(name.value, title, name.nitems) == 0;
    XFree(name.value);
    return same;
}

Window AwaitMappedWindow(Display* display, const char* title, pid_t child) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasTitle(display, event.xmap.window, title))
                return event.xmap.window;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) Fail("the program ended before showing");
        poll(&connection, 1, 100);
    }
    kill(child, SIGKILL);
    Fail("no window appeared");
}

Measurement Measure(Display* display, const char* title, const char* program) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0) Fail("cannot fork");
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const Window window = AwaitMappedWindow(display, title, child);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    RequestClose(display, window);
    int status = 0;
    rusage usage{};
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    pid_t ended = 0;
    while ((ended = wait4(child, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline)
        usleep(10000);
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        Fail(std::string(program) + " still runs 30 s after its window was closed");
    }
    if (ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(std::string(program) + " did not end with code 0 when closed");
    return {seconds, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) Fail("usage: window_timer RUNS TITLE PROGRAM...");
    const int runs = std::atoi(argv[1]);
    const char* title = argv[2];
    const std::vector<const char*> programs(argv + 3, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the display");
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    for (const char* program : programs) Measure(display, title, program);
    std::vector<Measurement> round(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = (run + turn) % programs.size();
            round[which] = Measure(display, title, programs[which]);
        }
        for (std::size_t which = 0; which < round.size(); ++which) {
            std::printf("%s%.6f %ld", which == 0 ? "" : " ", round[which].seconds,
                        round[which].peakKilobytes);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
