// How the program ends: each case runs the application in a child process (this executable
// again, told which case by BISECTION_EXIT_CASE), drives it from inside, and checks how the
// child ends and how many error boxes it showed.
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "app/start_up.h"
#include "app/unit1.h"
#include "tests/support/gui_actions.h"
#include "toolkit/application.h"

namespace {

// Once set, every allocation of a huge block fails, as with no memory left for a huge text.
std::atomic<bool> hugeBlocksFail = false;
constexpr std::size_t kHugeBlock = std::size_t{64} << 20;

}  // namespace

// GCC takes the free() in a replacement delete, once inlined after the replacement new, for a
// mismatched pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    void* block = hugeBlocksFail && size >= kHugeBlock ? nullptr : std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return block;
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// Counts the message boxes shown, whether or not their loop ever runs.
class BoxCounter : public QObject {
  public:
    int Shown = 0;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<TMessageDialog*>(object)) ++Shown;
        return false;
    }
};

// What main does, with case `name` set to act once the loop runs. Prints "boxes=N" after Run.
int RunCase(const QByteArray& name) {
    StartUp();
    BoxCounter counter;
    qApp->installEventFilter(&counter);
    std::unique_ptr<BoxWatcher> watcher;
    const auto onBox = [&](BoxAction act) {
        watcher = std::make_unique<BoxWatcher>(std::move(act));
        // "Числовой метод" with the fields empty: the conversion error.
        QTimer::singleShot(0, Form1->Button2, [] { Form1->Button2->click(); });
    };
    if (name == "cancel") {
        onBox(ClickButton("Cancel"));
    } else if (name == "escape") {
        onBox(PressKey(Qt::Key_Escape));
    } else if (name == "closeBox") {
        onBox(CloseBox());
    } else if (name == "secondError") {
        onBox([](TMessageDialog&) {
            QTimer::singleShot(0, [] { Application->HandleException(Exception("second")); });
        });
    } else if (name == "okThenCloseWindow") {
        onBox([](TMessageDialog& box) {
            ClickButton("&OK")(box);
            QTimer::singleShot(0, [] { Form1->close(); });
        });
    } else if (name == "boxCannotBeBuilt") {
        // An error with a message no box can be built for.
        QTimer::singleShot(0, [] {
            const Exception error(std::string(2 * kHugeBlock, 'x'));
            hugeBlocksFail = true;
            Application->HandleException(error);
        });
    } else if (name == "closeWindow") {
        QTimer::singleShot(0, [] { Form1->close(); });
#ifdef Q_OS_UNIX  // Windows has no such signals to end a program by
    } else if (name == "SIGTERM" || name == "SIGINT" || name == "SIGHUP") {
        const int signal = name == "SIGTERM" ? SIGTERM : name == "SIGINT" ? SIGINT : SIGHUP;
        QTimer::singleShot(0, [signal] { std::raise(signal); });
    } else if (name == "SIGTERMWithBoxOpen") {
        onBox([](TMessageDialog&) { std::raise(SIGTERM); });
#endif
    } else {
        return 3;
    }
    // Where the program ends from an error box or while one is handled, an error raised as it
    // ends shows no box.
    if (name == "cancel" || name == "escape" || name == "closeBox" || name == "secondError" ||
        name == "SIGTERMWithBoxOpen") {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                         [] { Application->HandleException(Exception("while ending")); });
    }
    Application->Run();
    std::printf("boxes=%d\n", counter.Shown);
    return 0;
}

}  // namespace

class ExitTest : public QObject {
    Q_OBJECT
  private slots:
    void endsWithExitCodeZero_data() {
        QTest::addColumn<QString>("boxes");
        QTest::newRow("cancel") << "boxes=1";
        QTest::newRow("escape") << "boxes=1";
        QTest::newRow("closeBox") << "boxes=1";
        QTest::newRow("secondError") << "boxes=1";
        QTest::newRow("okThenCloseWindow") << "boxes=1";
        QTest::newRow("boxCannotBeBuilt") << "boxes=0";
        QTest::newRow("closeWindow") << "boxes=0";
#ifdef Q_OS_UNIX
        QTest::newRow("SIGTERM") << "boxes=0";
        QTest::newRow("SIGINT") << "boxes=0";
        QTest::newRow("SIGHUP") << "boxes=0";
        QTest::newRow("SIGTERMWithBoxOpen") << "boxes=1";
#endif
    }

    void endsWithExitCodeZero() {
        QFETCH(QString, boxes);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BISECTION_EXIT_CASE", QTest::currentDataTag());
        child.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
        // As started from a terminal: a test run in the background of a shell inherits them
        // ignored, and the program takes them as they are when it starts.
        child.setChildProcessModifier([] {
            for (int signal : {SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
        });
#endif
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString(child.readAllStandardOutput()).trimmed(), boxes);
    }
};

int main(int argc, char** argv) {
    const QByteArray name = qgetenv("BISECTION_EXIT_CASE");
    if (!name.isEmpty()) return RunCase(name);
    QCoreApplication parent(argc, argv);
    ExitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "exit_test.moc"
