#include "toolkit/termination_signals.h"

#ifdef Q_OS_UNIX

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>

#include "runtime/errors.h"

namespace {

int signalPipe[2] = {-1, -1};
int pipeError = 0;  // errno of a pipe that could not be made

void WakeTheLoop(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void CatchTerminationSignals() noexcept {
    if (pipe(signalPipe) != 0) {
        pipeError = errno;
        return;  // the signals keep their default action
    }
    for (int end : signalPipe) {
        fcntl(end, F_SETFD, FD_CLOEXEC);
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    }
    struct sigaction action = {};
    action.sa_handler = WakeTheLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    // Started by nohup, or in the background of a shell without job control, the starter chose
    // that these signals pass the program by.
    for (int signal : {SIGINT, SIGHUP}) {
        struct sigaction inherited = {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

void EndOnTerminationSignals(QObject& owner, std::function<void()> end) {
    if (pipeError != 0)
        throw Exception("cannot catch termination signals: " +
                        std::system_category().message(pipeError));
    // A byte already in the pipe makes the notifier fire as soon as the loop runs.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        end();
    });
}

#else

void CatchTerminationSignals() noexcept {}
void EndOnTerminationSignals(QObject&, std::function<void()>) {}

#endif
