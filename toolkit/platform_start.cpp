#include "toolkit/platform_start.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "runtime/contract.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#endif

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;  // null where the context had none
    int line;
    QString text;
};

// The message handler is a plain function, so what it holds is the file's. It stays in place to
// the end of the process: a thread may still be logging while a PlatformStart ends.
struct Held {
    bool active = false;
    std::string program;
    QtMessageHandler previous = nullptr;
    std::mutex mutex;
    std::vector<HeldMessage> messages;
    int stderrCopy = -1;  // the real stderr, while descriptor 2 writes into `capture`
    int capture = -1;
    // From this message on, a warning of any category is a reason: those of a window's creation.
    std::size_t anyWarningFrom = SIZE_MAX;
} held;

#ifdef __linux__

// What a fatal end of the process cannot format any more: the held messages, as Qt would have
// written them to stderr, in a buffer a signal handler may read.
char heldText[16384];
std::atomic<std::size_t> heldTextLength = 0;

void HoldText(const QByteArray& text) {
    const std::size_t length = heldTextLength.load();
    const std::size_t room = sizeof heldText - length;
    const std::size_t taken = std::min(room, static_cast<std::size_t>(text.size()));
    std::copy_n(text.constData(), taken, heldText + length);
    heldTextLength.store(length + taken);
}

void WriteAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written <= 0) return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Passes on what was caught and held to the real stderr, with nothing but calls a signal
// handler may make.
void PassOnCaught() {
    if (held.capture < 0) return;
    char buffer[4096];
    off_t offset = 0;
    for (ssize_t n; (n = pread(held.capture, buffer, sizeof buffer, offset)) > 0; offset += n)
        WriteAll(held.stderrCopy, buffer, static_cast<std::size_t>(n));
    WriteAll(held.stderrCopy, heldText, heldTextLength.load());
}

// The signals that end a process which broke down: GLib's fatal errors (SIGTRAP), an abort
// (Qt's fatal warnings), a stack or memory limit reached.
constexpr int kFatalSignals[] = {SIGABRT, SIGTRAP, SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction previousActions[std::size(kFatalSignals)];
// A stack overflow leaves no stack to handle its signal on.
alignas(16) char alternateStack[65536];
stack_t previousStack;

void PassOnAndEnd(int signal) {
    PassOnCaught();
    // The action is the default again (SA_RESETHAND): raised again, the signal takes its usual
    // course as soon as this returns, and the process ends as it would have.
    raise(signal);
}

void CatchFatalEnds() {
    static const bool atExit = (std::atexit(PassOnCaught), true);
    Q_UNUSED(atExit);
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, &previousStack);
    struct sigaction action = {};
    action.sa_handler = PassOnAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

void ReleaseFatalEnds() {
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &previousActions[i], nullptr);
    sigaltstack(&previousStack, nullptr);
    heldTextLength.store(0);
}

#endif

const char* OrNull(const QByteArray& bytes) {
    return bytes.isNull() ? nullptr : bytes.constData();
}

// Points descriptor 2 into an anonymous memory file; where there is none, nothing is caught.
void StartCapture() {
#ifdef __linux__
    held.stderrCopy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    held.capture = memfd_create("stderr", MFD_CLOEXEC);
    if (held.stderrCopy < 0 || held.capture < 0 || dup2(held.capture, STDERR_FILENO) < 0) {
        if (held.capture >= 0) close(held.capture);
        if (held.stderrCopy >= 0) close(held.stderrCopy);
        held.capture = held.stderrCopy = -1;
        return;
    }
    CatchFatalEnds();
#endif
}

// Gives descriptor 2 back and returns what was written to it meanwhile.
QByteArray EndCapture() {
    QByteArray caught;
#ifdef __linux__
    if (held.capture < 0) return caught;
    ReleaseFatalEnds();
    dup2(held.stderrCopy, STDERR_FILENO);
    close(held.stderrCopy);
    lseek(held.capture, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = read(held.capture, buffer, sizeof buffer)) > 0;) caught.append(buffer, n);
    close(held.capture);
    held.capture = held.stderrCopy = -1;
#endif
    return caught;
}

QString Why(const QByteArray& caught, const QString& fatal) {
    QStringList reasons = QString::fromLocal8Bit(caught).split(QLatin1Char('\n'));
    {
        const std::lock_guard lock(held.mutex);
        for (std::size_t i = 0; i < held.messages.size(); ++i) {
            const HeldMessage& message = held.messages[i];
            const bool warning = message.type == QtWarningMsg || message.type == QtCriticalMsg;
            const bool platform = message.category.startsWith("qt.qpa");
            if (warning && (platform || i >= held.anyWarningFrom)) reasons << message.text;
        }
    }
    for (QString& reason : reasons) reason = reason.simplified();
    reasons.removeAll(QString());
    if (reasons.isEmpty()) reasons << fatal.section(QLatin1Char('\n'), 0, 0).simplified();
    reasons.removeDuplicates();
    return reasons.join(QStringLiteral("; "));
}

// Qt would abort once the handler returns, in a state it gave up on: so the line goes out
// without Qt's help, and the process ends without running any more of its code.
[[noreturn]] void EndWith(const QString& fatal) {
    const QByteArray caught = EndCapture();
    try {
        const QByteArray line = QByteArray::fromStdString(held.program) + ": " +
                                Why(caught, fatal).toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    } catch (...) {
        std::fputs(held.program.c_str(), stderr);
        std::fputs(": the window system cannot start\n", stderr);
    }
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) EndWith(text);
    const std::lock_guard lock(held.mutex);
    held.messages.push_back({type, QByteArray(context.file), QByteArray(context.function),
                             QByteArray(context.category), context.line, text});
#ifdef __linux__
    HoldText(qFormatLogMessage(type, context, text).toLocal8Bit() + '\n');
#endif
}

}  // namespace

PlatformStart::PlatformStart(std::string program) {
    Expects(!held.active, "one PlatformStart at a time");
    held.active = true;
    held.program = std::move(program);
    StartCapture();
    held.previous = qInstallMessageHandler(Hold);
}

void PlatformStart::CreateWindow(const std::function<bool()>& create) {
    {
        const std::lock_guard lock(held.mutex);
        held.anyWarningFrom = held.messages.size();
    }
    if (!create()) EndWith(QStringLiteral("the platform made no window"));
}

PlatformStart::~PlatformStart() {
    qInstallMessageHandler(held.previous);
    const QByteArray caught = EndCapture();
    std::fwrite(caught.constData(), 1, static_cast<std::size_t>(caught.size()), stderr);
    std::fflush(stderr);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(held.mutex);
        messages.swap(held.messages);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        held.previous(message.type, context, message.text);
    }
    held.anyWarningFrom = SIZE_MAX;
    held.active = false;
}
