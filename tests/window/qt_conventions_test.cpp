// What any Qt program does, the program does too: Qt's standard command-line options and Qt's
// own texts in the user's language. Each case runs the application in a child process (this
// executable again, with BISECTION_CONVENTIONS_CHILD set), which prints what it shows.
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "app/start_up.h"
#include "app/unit1.h"
#include "tests/support/data_rows.h"
#include "tests/support/form_places.h"
#include "toolkit/application.h"

namespace {

// An action's text without its shortcut.
QString Caption(const QAction* action) {
    return action->text().section(QLatin1Char('\t'), 0, 0);
}

// The window as shown, one "name=value" a line: the style, the layout direction, the window's
// frame's place and its client area's size, and the first and last entries of the field A's context
// menu.
int RunChild() {
    StartUp();
    QTimer::singleShot(0, [] {
        const std::unique_ptr<QMenu> menu(Form1->Edit1->createStandardContextMenu());
        const QList<QAction*> actions = menu->actions();
        const QWindow* window = Form1->windowHandle();
        std::printf("style=%s\ndirection=%s\nframe at %d,%d, client %dx%d\nmenu=%s … %s\n",
                    qUtf8Printable(Form1->style()->name()),
                    Form1->isRightToLeft() ? "right-to-left" : "left-to-right",
                    window->framePosition().x(), window->framePosition().y(), window->width(),
                    window->height(), qUtf8Printable(Caption(actions.first())),
                    qUtf8Printable(Caption(actions.last())));
        std::fflush(stdout);
        Application->Terminate();
    });
    Application->Run();
    return 0;
}

}  // namespace

class QtConventionsTest : public QObject {
    Q_OBJECT
  private slots:
    void startsAsAnyQtProgram_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("shown");
        // The form's client area designed at (213, 134), in the offscreen platform's frame of 2
        // pixels: on its 800 x 800 screen the frame, 730 wide, is kept in view at x 70.
        const QSize client = FormPlace("Form1").size();
        const QString form =
            QString("frame at 70,132, client %1x%2\n").arg(client.width()).arg(client.height());
        AddRow("plain", "en_US.UTF-8", QStringList(),
               "style=fusion\ndirection=left-to-right\n" + form + "menu=&Undo … Select All");
        AddRow("Russian", "ru_RU.UTF-8", QStringList(),
               "style=fusion\ndirection=left-to-right\n" + form +
                   "menu=&Отменить действие … Выделить всё");
        // A right-to-left language's catalogue leaves the form's direction alone.
        AddRow("Hebrew", "he_IL.UTF-8", QStringList(),
               "style=fusion\ndirection=left-to-right\n" + form + "menu=&בטל … בחר הכל");
        AddRow("options", "de_DE.UTF-8",
               QStringList{"-style", "windows", "-reverse", "-qwindowgeometry", "800x600+40+30"},
               "style=windows\ndirection=right-to-left\nframe at 40,30, client 800x600\n"
               "menu=&Rückgängig … Alles auswählen");
    }
    void startsAsAnyQtProgram() {
        QFETCH(QString, language);
        QFETCH(QStringList, options);
        QFETCH(QString, shown);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BISECTION_CONVENTIONS_CHILD", "1");
        environment.remove("LC_ALL");
        environment.remove("LC_MESSAGES");
        environment.remove("LANGUAGE");
        environment.insert("LANG", language);
        environment.remove("QT_QPA_PLATFORM");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{"-platform", "offscreen"} + options);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).remove('\r').trimmed(), shown);
    }

    // A static Qt's prefix is a folder of the build machine, which a user of another machine may
    // create: its configuration is looked up inside the executable instead, beside the
    // translations it carries.
    void staticQtLooksUpNoFolder() {
#ifndef QT_STATIC
        QSKIP("Qt's own folders hold its configuration and translations");
#endif
        QCOMPARE(QLibraryInfo::path(QLibraryInfo::DataPath), QString(":/qt"));
        QCOMPARE(QLibraryInfo::path(QLibraryInfo::TranslationsPath), QString(":/qt/translations"));
        QVERIFY(QFile::exists(":/qt/translations/qtbase_ru.qm"));
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("BISECTION_CONVENTIONS_CHILD")) return RunChild();
    QCoreApplication parent(argc, argv);
    QtConventionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_conventions_test.moc"
