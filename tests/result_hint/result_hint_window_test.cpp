// The result's hint on the main window: the tooltip and accessible description of Label5 after
// each solve, its copy menu, and that nothing else of the window changes.
#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>

#include "app/locale_settings.h"
#include "app/unit1.h"
#include "tests/support/data_rows.h"
#include "tests/support/form_places.h"
#include "tests/support/gui_actions.h"
#include "tests/support/main_window_actions.h"
#include "tests/support/main_window_suite.h"
#include "tests/support/zero_one_halvings.h"
#include "toolkit/application.h"

namespace {

const QString kOwnDescription =
    "X, корень уравнения x³ − cos x = 0, найденный методом половинного деления";

QString SpokenDescription(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

// Fills the three fields and clicks "Числовой метод"; an error box is answered with OK.
// Returns whether the solve failed.
bool Solve(const QString& a, const QString& b, const QString& e) {
    BoxWatcher watcher(PressKey(Qt::Key_Return));
    ClickSolve(a, b, e);
    return watcher.Seen;
}

const QString kNoSignChange = "Смены знака нет: X — не корень, а конец интервала";

QMap<QString, QRect> GeometriesBesidesLabel5() {
    QMap<QString, QRect> geometries;
    for (QWidget* child : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != Form1->Label5) geometries[child->objectName()] = child->geometry();
    return geometries;
}

QList<QWidget*> FocusOrder() {
    QList<QWidget*> order;
    for (QWidget* next = Form1->nextInFocusChain(); next != Form1; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus) order << next;
    return order;
}

}  // namespace

class ResultHintWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        geometries_ = GeometriesBesidesLabel5();
    }

    // Tooltips and focus need the active window, which the offscreen platform does not give
    // back to it when an error box closes.
    void init() {
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void noHintBeforeTheFirstSolve() {
        QCOMPARE(Form1->Label5->text(), "Label5");
        QCOMPARE(Form1->Label5->toolTip(), "");
        QCOMPARE(Form1->Label5->accessibleDescription(), kOwnDescription);
        QCOMPARE(SpokenDescription(Form1->Label5), kOwnDescription);
        QCOMPARE(ChooseFromMenu(Form1->Label5, 1), QStringList{"Копировать"});
    }

    // A failed solve leaves the caption, so its hint stays too: none before the first success,
    // the last success's after it.
    void failedSolveKeepsTheHintOfTheCaptionShown() {
        QVERIFY(Solve("", "", ""));
        QCOMPARE(Form1->Label5->text(), "Label5");
        QCOMPARE(Form1->Label5->toolTip(), "");
        QCOMPARE(SpokenDescription(Form1->Label5), kOwnDescription);

        QVERIFY(!Solve("0", "1", "0.001"));
        const QString hint = "Итераций: 9\n[0.865234375; 0.8671875]";
        for (const auto& [a, b, e] : {std::tuple{"0", "1", "abc"}, {"0", "1e400", "0.001"}}) {
            QVERIFY(Solve(a, b, e));
            QCOMPARE(Form1->Label5->text(), "0.8662109375");
            QCOMPARE(Form1->Label5->toolTip(), hint);
            QCOMPARE(SpokenDescription(Form1->Label5), kOwnDescription + '\n' + hint);
        }
    }

    // Rows run in order, so each one's hint replaces the one before.
    void hintFollowsEachSolve_data() {
        AddFieldColumns();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        AddRow("root in [0, 1]", "0", "1", "0.001", "0.8662109375",
               "Итераций: 9\n[0.865234375; 0.8671875]");
        AddRow("half width equals E", "0", "1", "0.25", "0.875", "Итераций: 2\n[0.75; 1]");
        AddRow("A above B", "5", "-5", "1", "2.5", "Итераций: 1\n[5; 0]");
        AddRow("tiny result", "0.000001", "0.000001", "1", "1E-6",
               "Итераций: 1\n[1E-6; 1E-6]\n" + kNoSignChange);
        // No sign change in [A, B]: the result is the end the interval closed in on.
        AddRow("no sign change [0.9, 1]", "0.9", "1", "0.01", "0.99375",
               "Итераций: 3\n[0.9875; 1]\n" + kNoSignChange);
        AddRow("no sign change [0, 0.5]", "0", "0.5", "0.001", "0.4990234375",
               "Итераций: 8\n[0.498046875; 0.5]\n" + kNoSignChange);
        AddRow("no sign change [-3, -2]", "-3", "-2", "0.001", "-2.0009765625",
               "Итераций: 9\n[-2.001953125; -2]\n" + kNoSignChange);
        AddRow("no sign change [100, 200]", "100", "200", "1", "199.21875",
               "Итераций: 6\n[198.4375; 200]\n" + kNoSignChange);
        AddRow("no sign change [2, 3]", "2", "3", "0.001", "2.9990234375",
               "Итераций: 9\n[2.998046875; 3]\n" + kNoSignChange);
        // A true bracket given with its larger end first.
        AddRow("root in [1, 0]", "1", "0", "0.25", "0.75", "Итераций: 1\n[1; 0.5]");
    }

    void hintFollowsEachSolve() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, e);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QVERIFY(!Solve(a, b, e));
        QCOMPARE(Form1->Label5->text(), caption);
        QCOMPARE(Form1->Label5->toolTip(), hint);
        QCOMPARE(SpokenDescription(Form1->Label5), kOwnDescription + '\n' + hint);
    }

    // Ends written with the caption's "," and kept apart by "; ".
    void commaLocale() {
        const TFormatSettings started = DefaultFormatSettings();
        SetDefaultFormatSettings(FormatSettingsOf(QLocale(QLocale::Russian, QLocale::Russia)));
        const auto restore = qScopeGuard([&] { SetDefaultFormatSettings(started); });
        QVERIFY(!Solve("0", "1", "10"));
        QCOMPARE(Form1->Label5->text(), "0,75");
        QCOMPARE(Form1->Label5->toolTip(), "Итераций: 1\n[0,5; 1]");
        QVERIFY(!Solve("0,9", "1", "0,01"));
        QCOMPARE(Form1->Label5->text(), "0,99375");
        QCOMPARE(Form1->Label5->toolTip(), "Итераций: 3\n[0,9875; 1]\n" + kNoSignChange);
    }

    void hoverShowsTheHint() {
        QVERIFY(!Solve("0", "1", "0.001"));
        QTest::mouseMove(Form1->windowHandle(),
                         Form1->Label5->mapTo(Form1, Form1->Label5->rect().center()));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), "Итераций: 9\n[0.865234375; 0.8671875]");
        QToolTip::hideText();
        QTest::mouseMove(Form1->windowHandle(), QPoint(5, 5));
    }

    // The one item copies the caption as shown; the right click moves no focus. The other
    // labels offer no menu.
    void rightClickCopiesTheCaption() {
        QVERIFY(!Solve("0", "1", "0.25"));
        QGuiApplication::clipboard()->setText("before");
        Form1->Edit2->setFocus(Qt::OtherFocusReason);
        {
            MenuWatcher watcher;
            RightClick(Form1->Label5);
            QVERIFY(watcher.Seen);
            QCOMPARE(watcher.Items, (QStringList{"Копировать", "Копировать шаги"}));
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), "0.875");
        // The window's own focus: whether the window is active again once the menu has closed
        // is the platform's affair (offscreen under emulation may leave none active).
        QCOMPARE(Form1->focusWidget(), Form1->Edit2);
        // A right click reaches the label before RightClick returns, and a menu opens there, as
        // Label5's above, seen with no wait: what the click leaves queued is all there is to run.
        for (TLabel* label : {Form1->Label1, Form1->Label4}) {
            MenuWatcher watcher;
            RightClick(label);
            QCoreApplication::processEvents();
            QVERIFY2(!watcher.Seen && !QApplication::activePopupWidget(),
                     qPrintable(label->objectName()));
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), "0.875");
        QVERIFY(Form1->findChildren<QMenu*>().isEmpty());
    }

    // The halvings of the result shown: none before the first solve, and a failed solve keeps
    // those of the result it leaves.
    void stepsItemCopiesTheHalvings() {
        QVERIFY(!Solve("0", "1", "0.001"));
        QGuiApplication::clipboard()->setText("before");
        QCOMPARE(ChooseFromMenu(Form1->Label5, 1), (QStringList{"Копировать", "Копировать шаги"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(kHalvingsOfZeroOneTable));
        QVERIFY(Solve("0", "1", "abc"));
        QGuiApplication::clipboard()->setText("before");
        ChooseFromMenu(Form1->Label5, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(kHalvingsOfZeroOneTable));
        // Each solve's own: the steps of [0, 1] with E = 10, in a "," locale.
        const TFormatSettings started = DefaultFormatSettings();
        SetDefaultFormatSettings(FormatSettingsOf(QLocale(QLocale::Russian, QLocale::Russia)));
        const auto restore = qScopeGuard([&] { SetDefaultFormatSettings(started); });
        QVERIFY(!Solve("0", "1", "10"));
        ChooseFromMenu(Form1->Label5, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "Шаг\tA\tB\tC\tЗнак f(C)\n1\t0\t1\t0,5\t-1\n");
    }

    // The toolkit's part on a label of its own: the hint joins whatever description the label
    // has, set before or after it, and an empty hint takes both away again.
    void labelHintJoinsItsDescription() {
        TLabel label;
        label.SetHint("h");
        label.setProperty("accessibleDescription", "own");
        QCOMPARE(label.toolTip(), "h");
        QCOMPARE(label.accessibleDescription(), "own\nh");
        label.SetHint("");
        QCOMPARE(label.toolTip(), "");
        QCOMPARE(label.accessibleDescription(), "own");
    }

    void restOfTheWindowIsUnchanged() {
        QCOMPARE(GeometriesBesidesLabel5(), geometries_);
        QCOMPARE(Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 11);
        QCOMPARE(Form1->Label5->pos(), FormPlace("Label5").topLeft());
        QCOMPARE(Form1->Label5->size(), Form1->Label5->sizeHint());
        QCOMPARE(Form1->Label5->focusPolicy(), Qt::NoFocus);
        QCOMPARE(FocusOrder(), (QList<QWidget*>{Form1->Button1, Form1->Edit1, Form1->Edit2,
                                                Form1->Edit3, Form1->Button2}));
        for (TLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
            QCOMPARE(label->toolTip(), "");
    }

  private:
    QMap<QString, QRect> geometries_;
};

int main(int argc, char** argv) {
    return RunOnMainWindow<ResultHintWindowTest>(argc, argv);
}

#include "result_hint_window_test.moc"
