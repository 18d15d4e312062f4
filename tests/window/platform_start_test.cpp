// A platform that starts: what Qt logged and the libraries wrote to stderr meanwhile comes out
// once, when the PlatformStart ends, the bytes to stderr and the messages to the handler that
// was in place before, with their contexts; nothing is swallowed and no reason line is written.

#include "toolkit/platform_start.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <string>

namespace {

Q_LOGGING_CATEGORY(probeCategory, "qt.qpa.probe")

QStringList received;

void Receive(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    received << QString("%1 %2 %3").arg(type).arg(context.category).arg(text);
}

// Descriptor 2 pointed into a temporary file while it lives; Text() reads what came there.
class StderrFile {
  public:
    StderrFile() : file_(tmpfile()), saved_(dup(STDERR_FILENO)) {
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StderrFile() {
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        fclose(file_);
    }
    std::string Text() const {
        std::string text;
        rewind(file_);
        for (int c; (c = fgetc(file_)) != EOF;) text += static_cast<char>(c);
        return text;
    }

  private:
    FILE* file_;
    int saved_;
};

TEST(PlatformStart, PassesOnWhatItHeldOnceWhenThePlatformStarts) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QtMessageHandler before = qInstallMessageHandler(Receive);
    const StderrFile stderrFile;
    {
        const PlatformStart start("probe");
        constexpr char kLibraryLine[] = "a library's line\n";
        ASSERT_EQ(write(STDERR_FILENO, kLibraryLine, sizeof kLibraryLine - 1),
                  static_cast<ssize_t>(sizeof kLibraryLine - 1));
        qCWarning(probeCategory) << "a platform warning";
        int argc = 1;
        char name[] = "probe";
        char* argv[] = {name, nullptr};
        const QGuiApplication application(argc, argv);
        EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
        // Held back while it lives.
        EXPECT_EQ(stderrFile.Text(), "");
        EXPECT_FALSE(received.join('\n').contains("a platform warning"));
    }
    qInstallMessageHandler(before);
    EXPECT_EQ(stderrFile.Text(), "a library's line\n");
    EXPECT_EQ(received.filter("a platform warning"),
              QStringList(QString("%1 qt.qpa.probe a platform warning").arg(QtWarningMsg)));
}

}  // namespace
