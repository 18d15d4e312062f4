#include "toolkit/platform_start.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "runtime/contract.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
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
} held;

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
    }
#endif
}

// Gives descriptor 2 back and returns what was written to it meanwhile.
QByteArray EndCapture() {
    QByteArray caught;
#ifdef __linux__
    if (held.capture < 0) return caught;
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
        for (const HeldMessage& message : held.messages) {
            const bool warning = message.type == QtWarningMsg || message.type == QtCriticalMsg;
            if (warning && message.category.startsWith("qt.qpa")) reasons << message.text;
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
}

}  // namespace

PlatformStart::PlatformStart(std::string program) {
    Expects(!held.active, "one PlatformStart at a time");
    held.active = true;
    held.program = std::move(program);
    StartCapture();
    held.previous = qInstallMessageHandler(Hold);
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
    held.active = false;
}
