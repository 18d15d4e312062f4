// The main window in process: what it shows, its keys and focus, the error box, and the
// solver's click handler as the user drives it.
#include <QAccessible>
#include <QClipboard>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <string>
#include <utility>

#include "app/locale_settings.h"
#include "app/unit1.h"
#include "solver/number_text.h"
#include "tests/support/data_rows.h"
#include "tests/support/form_places.h"
#include "tests/support/gui_actions.h"
#include "tests/support/main_window_actions.h"
#include "tests/support/main_window_suite.h"
#include "tests/window/test_forms.h"
#include "toolkit/application.h"

namespace {

// Follows the message in the error box. It begins with two line breaks, so the message itself is
// the first line of the box's text.
constexpr char kAdvice[] =
    "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";

// Looks the control up through the form's property of that name, not by its object name, so
// controls() can compare the two. Null when the property is missing or holds no widget.
QWidget* Control(const char* name) {
    return Form1->property(name).value<QWidget*>();
}

// The pixels only, without the colour space that QImage's == also compares.
QByteArray Bytes(const QImage& image) {
    // The byte count takes in whole scan lines. With four bytes a pixel, as in the ARGB32 images
    // compared here, a line has no padding whose content could differ. The array is a copy and
    // outlives the image.
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

}  // namespace

// The tests share one window, Form1, and the solver's globals A, B, C, E and N, and Qt Test runs
// them in the order declared. A test that depends on a field, the caption or a global therefore
// sets it first, and one that resizes the window or changes the locale puts it back.
class WindowTest : public QObject {
    Q_OBJECT
  private slots:
    // The window is active again only once the window system says so, which after a closed box
    // may come after the next test has begun: focus moves within it reach the fields only then.
    void init() { QVERIFY(QTest::qWaitForWindowActive(Form1)); }

    // Has to stay the first test: the empty fields, the focus on Button1 and the caption "Label5"
    // hold only until a later test types, tabs or solves.
    void startsAsDesigned() {
        QCOMPARE(Form1->windowTitle(), QString("Form1"));
        QCOMPARE(Form1->geometry(), FormPlace("Form1"));
        // The eleven controls that controls_data() lists; any further direct child, such as a
        // scroll bar, would raise the count.
        QCOMPARE(Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 11);
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
        for (TEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) QCOMPARE(edit->Text(), "");
        QCOMPARE(Form1->Label5->Caption(), "Label5");
        QCOMPARE(Application->MainForm(), Form1);
    }

    // Every size of the application icon, with the very pixels of its PNG.
    void showsTheIconInEverySize() {
        const QIcon icon = Form1->windowIcon();
        QList<QSize> sizes;
        // The macro expands to a comma-separated list. Its order matters, because the next
        // comparison is of lists, not of sets.
        for (int size : {BISECTION_ICON_SIZES}) sizes << QSize(size, size);
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize& size : sizes) {
            // Converted because a PNG may load in another pixel format, and the bytes can be
            // compared only between images of the same one.
            const QImage png =
                QImage(QStringLiteral(BISECTION_ICON_DIR "/mainicon-%1.png").arg(size.width()))
                    .convertToFormat(QImage::Format_ARGB32);
            const QImage shown = icon.pixmap(size).toImage();
            // Checked before the bytes: in another format the same picture would have different
            // bytes, and the failure would be misleading.
            QCOMPARE(shown.format(), png.format());
            QCOMPARE(Bytes(shown), Bytes(png));
        }
    }

    // The row's name is also the control's name, which controls() uses for the look-up. The
    // trailing spaces in the label captions are part of the expected text.
    void controls_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QRect>("geometry");  // labels: only the position, they size to caption
        QTest::addColumn<QString>("caption");
        QTest::newRow("Image1") << "TImage" << FormPlace("Image1") << "";
        QTest::newRow("Button1") << "TButton" << FormPlace("Button1") << "график";
        QTest::newRow("Label1") << "TLabel" << FormPlace("Label1") << "A=  ";
        QTest::newRow("Label2") << "TLabel" << FormPlace("Label2") << "B= ";
        QTest::newRow("Label3") << "TLabel" << FormPlace("Label3") << "E=  ";
        QTest::newRow("Label4") << "TLabel" << FormPlace("Label4") << "X=  ";
        QTest::newRow("Edit1") << "TEdit" << FormPlace("Edit1") << "";
        QTest::newRow("Edit2") << "TEdit" << FormPlace("Edit2") << "";
        QTest::newRow("Edit3") << "TEdit" << FormPlace("Edit3") << "";
        QTest::newRow("Label5") << "TLabel" << FormPlace("Label5") << "Label5";
        QTest::newRow("Button2") << "TButton" << FormPlace("Button2") << "Числовой метод";
    }

    void controls() {
        QFETCH(QString, cls);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        // A name the form does not know gives null, and the check that follows stops the row
        // before the pointer is used.
        QWidget* control = Control(QTest::currentDataTag());
        QVERIFY(control);
        QCOMPARE(control->objectName(), QTest::currentDataTag());
        QCOMPARE(control->parentWidget(), Form1);
        QCOMPARE(control->metaObject()->className(), cls);
        if (auto* label = qobject_cast<TLabel*>(control)) {
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->pos(), geometry.topLeft());
            // The size depends on the font in use, so it is compared with the label's own hint and
            // not with the designed size.
            QCOMPARE(label->size(), label->sizeHint());
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        } else {
            QCOMPARE(control->geometry(), geometry);
            if (auto* button = qobject_cast<TButton*>(control)) QCOMPARE(button->text(), caption);
        }
        if (qobject_cast<TImage*>(control)) QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    }

    void resizingMovesNothing() {
        const QRect button = Form1->Button2->geometry();
        Form1->resize(1000, 800);
        QCOMPARE(Form1->Button2->geometry(), button);
        Form1->resize(300, 200);
        QCOMPARE(Form1->Button2->geometry(), button);
        // Back to the designed size, since the tests that follow work on the same window.
        Form1->resize(FormPlace("Form1").size());
    }

    void tabWrapsBothWays() {
        // Button1 stands at both ends so that the wrap is an ordinary step of the walk: the last
        // Tab goes from Button2 at index 4 to Button1 at index 5.
        const QList<QWidget*> order = {Form1->Button1, Form1->Edit1,   Form1->Edit2,
                                       Form1->Edit3,   Form1->Button2, Form1->Button1};
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // The focus is on Button1, the last entry, when this starts, so the first Shift+Tab must
        // reach index 4, Button2. It ends on Button1 again.
        for (int i = order.size() - 2; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    }

    // Return and Enter click the focused button only when no modifier but the keypad's is held; in
    // a field they click nothing, and neither does Escape. The keys and modifiers are stored as
    // int, and a value streamed into a row must have exactly its column's type, hence the casts.
    void keys_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("button1Clicks");
        QTest::addColumn<int>("button2Clicks");
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        const int enter = Qt::Key_Enter;
        const int ret = Qt::Key_Return;
        QTest::newRow("Return on Button1") << "Button1" << ret << none << 1 << 0;
        QTest::newRow("keypad Enter on Button1") << "Button1" << enter << keypad << 1 << 0;
        QTest::newRow("Return on Button2") << "Button2" << ret << none << 0 << 1;
        QTest::newRow("Return in Edit1") << "Edit1" << ret << none << 0 << 0;
        QTest::newRow("Escape on Button1") << "Button1" << int(Qt::Key_Escape) << none << 0 << 0;
        QTest::newRow("Escape in Edit3") << "Edit3" << int(Qt::Key_Escape) << none << 0 << 0;
        QTest::newRow("Shift+Return") << "Button1" << ret << int(Qt::ShiftModifier) << 0 << 0;
        QTest::newRow("Ctrl+Return") << "Button2" << ret << int(Qt::ControlModifier) << 0 << 0;
        QTest::newRow("Alt+Return") << "Button1" << ret << int(Qt::AltModifier) << 0 << 0;
        QTest::newRow("Super+Return") << "Button2" << ret << int(Qt::MetaModifier) << 0 << 0;
        QTest::newRow("Shift+keypad Enter")
            << "Button1" << enter << int(Qt::ShiftModifier | Qt::KeypadModifier) << 0 << 0;
    }

    void keys() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, button1Clicks);
        QFETCH(int, button2Clicks);
        // Fields that solve, so a click on Button2 shows in Label5 and raises no error box.
        Form1->Edit1->SetText("0");
        Form1->Edit2->SetText("1");
        // So wide a tolerance ends the solving after one halving: 0 and 1 become 0.5 and 1, whose
        // middle is the 0.75 expected in Label5.
        Form1->Edit3->SetText("10");
        // Without this reset, the 0.75 left by an earlier row could pass for a result of this one.
        Form1->Label5->SetCaption("Label5");
        // The spies count clicks, while the caption checked at the end shows whether Button2's
        // click also reached its handler.
        QSignalSpy clicks1(Form1->Button1, &QPushButton::clicked);
        QSignalSpy clicks2(Form1->Button2, &QPushButton::clicked);
        QWidget* target = Control(focus.toLatin1());
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks1.size(), button1Clicks);
        QCOMPARE(clicks2.size(), button2Clicks);
        QCOMPARE(Form1->Label5->Caption(), button2Clicks ? "0.75" : "Label5");
    }

    // Enter clicks once, when it is let go: held down it repeats nothing, a modifier pressed
    // meanwhile or a focus change before the release cancels the click.
    void enterClicksOnRelease() {
        TButton* button = Form1->Button1;
        QSignalSpy clicks(button, &QPushButton::clicked);
        // Sends a single press or release, where keyClick would send both, and can mark it as an
        // auto-repeat.
        const auto key = [](QWidget* target, bool press, Qt::KeyboardModifiers modifiers,
                            bool repeat) {
            QTest::simulateEvent(target, press, Qt::Key_Return, modifiers, "\r", repeat);
        };
        button->setFocus(Qt::OtherFocusReason);
        key(button, true, Qt::NoModifier, false);
        // A key held down arrives as pairs of release and press marked as repeats. Thirty such
        // pairs must neither click nor make the button forget the first press.
        for (int i = 0; i < 30; ++i) {
            key(button, false, Qt::NoModifier, true);
            key(button, true, Qt::NoModifier, true);
        }
        QCOMPARE(clicks.size(), 0);
        key(button, false, Qt::NoModifier, false);
        QCOMPARE(clicks.size(), 1);
        // A release with no press before it clicks nothing, so the count stays at 1.
        key(button, false, Qt::NoModifier, false);
        QCOMPARE(clicks.size(), 1);

        // Pressed plain but released with Shift held: the modifiers at the release count too.
        key(button, true, Qt::NoModifier, false);
        key(button, false, Qt::ShiftModifier, false);
        QCOMPARE(clicks.size(), 1);

        // The focus leaves and comes back while the key is down. The button has the focus again at
        // the release, so only its having dropped the press on losing the focus keeps the count at
        // 1.
        key(button, true, Qt::NoModifier, false);
        Form1->Button2->setFocus(Qt::TabFocusReason);
        button->setFocus(Qt::BacktabFocusReason);
        key(button, false, Qt::NoModifier, false);
        QCOMPARE(clicks.size(), 1);
    }

    // A field holds the line edit's 32767 characters: a longer paste is cut there, and the error
    // quotes exactly what the field holds.
    void aLongPasteIsCutAndQuotedWhole() {
        // Emptied first, as text already in the field would take up part of the 32767 characters.
        Form1->Edit1->SetText("");
        Form1->Edit1->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(QString(40000, u'x'));
        QTest::keySequence(Form1->Edit1, QKeySequence::Paste);
        QGuiApplication::clipboard()->clear();
        const QString held(32767, u'x');
        QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), held);
        // A watcher has to exist before whatever opens the box: the call returns only once the box
        // is answered, and it is the watcher's action that answers it.
        BoxWatcher watcher(PressKey(Qt::Key_Return));
        // Edit2 and Edit3 hold valid numbers, so the only text the message can quote is that of
        // Edit1.
        Form1->Edit2->SetText("1");
        Form1->Edit3->SetText("0.1");
        QTest::mouseClick(Form1->Button2, Qt::LeftButton);
        QVERIFY(watcher.Seen);
        QCOMPARE(watcher.Text, '"' + held + "\" is an invalid float." + kAdvice);
        Form1->Edit1->SetText("");
    }

    // Tab and Shift+Tab select a field's whole text on arrival, and so does the click that brings
    // the focus. The three texts differ, so a selection in the wrong field would show.
    void editsSelectAllOnFocus() {
        Form1->Edit1->SetText("123");
        Form1->Edit2->SetText("456");
        Form1->Edit3->SetText("12345");
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form1->Button1, Qt::Key_Tab);
        QCOMPARE(Form1->Edit1->selectedText(), "123");
        QTest::keyClick(Form1->Edit1, Qt::Key_Tab);
        QCOMPARE(Form1->Edit2->selectedText(), "456");
        QTest::keyClick(Form1->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Form1->Edit1->selectedText(), "123");

        // The first click selects everything, even when dragged; the next places the caret.
        QTest::mousePress(Form1->Edit3, Qt::LeftButton, {}, QPoint(20, 10));
        // In a plain line edit this drag from x 20 to x 30 would leave only the characters between
        // them selected.
        QTest::mouseMove(Form1->Edit3, QPoint(30, 10));
        QTest::mouseRelease(Form1->Edit3, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(QApplication::focusWidget(), Form1->Edit3);
        QCOMPARE(Form1->Edit3->selectedText(), "12345");
        // The field has the focus by now, so the click acts as usual: at x 2, before the middle of
        // the first character, it drops the selection and puts the caret at 0.
        QTest::mouseClick(Form1->Edit3, Qt::LeftButton, {}, QPoint(2, 10));
        QVERIFY(!Form1->Edit3->hasSelectedText());
        QCOMPARE(Form1->Edit3->cursorPosition(), 0);
    }

    // A full stop is added unless the message already ends in one or is empty. Markup is shown as
    // typed: "<b>x</b>" keeps its tags and gets its full stop after them.
    void errorBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstLine");
        AddRow("full stop added", "boom", "boom.");
        AddRow("full stop kept", "done.", "done.");
        AddRow("empty message", "", "");
        AddRow("not rich text", "<b>x</b>", "<b>x</b>.");
    }

    void errorBox() {
        QFETCH(QString, message);
        QFETCH(QString, firstLine);
        BoxWatcher watcher(PressKey(Qt::Key_Return));
        Application->HandleException(Exception(message.toStdString()));
        QVERIFY(watcher.Seen);
        QCOMPARE(watcher.Text, firstLine + kAdvice);
        QCOMPARE(watcher.Title, "window_test");
        QVERIFY(watcher.ErrorIcon);
        QCOMPARE(watcher.Buttons.size(), 2);
        QVERIFY(watcher.Buttons.contains("&OK") && watcher.Buttons.contains("Cancel"));
        QCOMPARE(watcher.DefaultButton, "&OK");
        // Return presses the default button, OK, which lets the program go on.
        QVERIFY(!Application->Terminated());
    }

    // Return gives the default button's answer. Escape and closing the window choose no button,
    // yet both must count as Cancel.
    void messageBoxAnswers_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<BoxAction>("act");
        QTest::newRow("Return") << MessageAnswer::Ok << PressKey(Qt::Key_Return);
        QTest::newRow("OK") << MessageAnswer::Ok << ClickButton("&OK");
        QTest::newRow("Cancel") << MessageAnswer::Cancel << ClickButton("Cancel");
        QTest::newRow("Escape") << MessageAnswer::Cancel << PressKey(Qt::Key_Escape);
        QTest::newRow("closed") << MessageAnswer::Cancel << CloseBox();
    }

    void messageBoxAnswers() {
        QFETCH(MessageAnswer, answer);
        QFETCH(BoxAction, act);
        BoxWatcher watcher(act);
        QCOMPARE(Application->ShowMessageBox("line\rnext", "title", MessageButtons::OkCancel,
                                             MessageIcon::Error),
                 answer);
        // A lone carriage return in the message comes out as a line break in the box.
        QCOMPARE(watcher.Text, "line\nnext");
    }

    // However long the message, the box fits the screen and keeps the whole text: lines break
    // inside long words, and a text too long to lay out shows its two ends, while Ctrl+C and
    // screen readers still get every character.
    void longMessages_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("elided");
        QTest::newRow("300 characters") << 300 << false;
        // 1 << 20 is 1048576 digits, far more than the box lays out, so this row takes the path
        // that shows only the two ends.
        QTest::newRow("1 MB") << (1 << 20) << true;
    }

    void longMessages() {
        QFETCH(int, length);
        QFETCH(bool, elided);
        const QString message =
            "\"" + QString(length, QLatin1Char('7')) + "\" is an invalid float.";
        QRect shownAt, screen;
        QString shown, described, copied;
        int firstLineBreaks = 0;
        // Everything is read here, while the box is open, and kept in locals for the checks that
        // follow. The key that closes the box has to come last.
        BoxWatcher watcher([&](TMessageDialog& box) {
            shownAt = box.frameGeometry();
            screen = box.screen()->availableGeometry();
            shown = box.ShownText();
            described = QAccessible::queryAccessibleInterface(&box)->text(QAccessible::Description);
            auto* view = box.findChild<QTextEdit*>();
            // The first block is the message's own line, up to the line breaks that start the
            // advice. Its layout has one line more than it has breaks.
            firstLineBreaks = view->document()->firstBlock().layout()->lineCount() - 1;
            QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            PressKey(Qt::Key_Return)(box);
        });
        Application->HandleException(EConvertError(message.toStdString()));
        QVERIFY(watcher.Seen);
        const QString whole = message + kAdvice;
        QCOMPARE(watcher.Text, whole);
        QCOMPARE(described, whole);
        QCOMPARE(copied, whole);
        // A rectangle equals its intersection with the screen's area only if it lies wholly inside
        // it.
        QCOMPARE(screen.intersected(shownAt), shownAt);
        QVERIFY(firstLineBreaks > 0);
        if (elided) {
            // The one character over kShownLength is the ellipsis, U+2026, that stands for the
            // part left out.
            QVERIFY(shown.size() <= TMessageDialog::kShownLength + 1);
            QVERIFY(shown.startsWith("\"7777") && shown.contains(QChar(0x2026)));
            QVERIFY(shown.endsWith("7\" is an invalid float." + QString(kAdvice)));
        } else {
            QCOMPARE(shown, whole);
        }
    }

    // A NUL typed or pasted into a field is part of the text the message quotes.
    void nulInAField() {
        BoxWatcher watcher(PressKey(Qt::Key_Return));
        // The NUL is joined on as a QChar because a string literal converted to QString would end
        // at it.
        ClickSolve(QString("0") + QChar(0) + "1", "1", "0.1");
        QVERIFY(watcher.Seen);
        QCOMPARE(watcher.Text, "\"0" + QString(QChar(0)) + "1\" is an invalid float." + kAdvice);
    }

    // While the box is open no handler starts, not even by an accessibility "press", which the
    // box's modality does not block; once it is closed the same press works.
    void noHandlerWhileTheBoxIsOpen() {
        QAccessibleActionInterface* button1 =
            QAccessible::queryAccessibleInterface(Form1->Button1)->actionInterface();
        QSignalSpy clicks(Form1->Button1, &QAbstractButton::clicked);
        // A mark that the handler of Button1 overwrites: as long as N is -1, the handler has not
        // run.
        N = -1;
        bool clickedInTheBox = false;
        BoxWatcher watcher([&](TMessageDialog& box) {
            // The press clicks after a short animation: the button's click is what the handler
            // would have run on.
            button1->doAction(QAccessibleActionInterface::pressAction());
            // Keeps events running until the click has really happened. Without this wait, N could
            // still be -1 merely because the press had not yet taken effect.
            clickedInTheBox = QTest::qWaitFor([&] { return clicks.count() == 1; });
            PressKey(Qt::Key_Return)(box);
        });
        Application->HandleException(Exception("open"));
        QVERIFY(watcher.Seen);
        QVERIFY(clickedInTheBox);
        // Button1 was clicked, yet its handler did not start.
        QCOMPARE(N, -1);
        // The same press with the box closed shows that it was the box that held the handler back.
        // The click again comes a little later, so N is polled.
        button1->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(N != -1);
    }

    void titles() {
        // The title is what follows the last slash or backslash, without its last dot and what
        // comes after: "a.b.exe" gives "a.b" and "name." gives "name". A dot in a folder's name,
        // as in "v1.2", cuts nothing.
        const std::pair<std::string, QString> cases[] = {{"/usr/bin/bisection", "bisection"},
                                                         {"C:\\bin\\a.b.exe", "a.b"},
                                                         {"/opt/v1.2/bisection", "bisection"},
                                                         {"name.", "name"}};
        for (const auto& [path, title] : cases)
            QCOMPARE(QString::fromStdString(TitleOfExecutable(path)), title);
    }

    // The caption is the middle of the final A and B: 0.75 and 1 give 0.875. In that row 0.5 and 1
    // have a half width of exactly E, 0.25, and are still halved once more. With A above B a
    // single halving ends the search, at 5 and 0, although they lie further apart than E.
    void solves_data() {
        AddFieldColumns();
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("finalA");
        QTest::addColumn<double>("finalB");
        AddRow("root in [0, 1]", "0", "1", "0.001", "0.8662109375", 0.865234375, 0.8671875);
        AddRow("half width equals E", "0", "1", "0.25", "0.875", 0.75, 1.0);
        AddRow("A above B", "5", "-5", "1", "2.5", 5.0, 0.0);
        // With no root between -3 and -2, A climbs towards B, which never moves, until half the
        // width, 0.0009765625, is below 0.001.
        AddRow("no sign change", "-3", "-2", "0.001", "-2.0009765625", -2.001953125, -2.0);
        // The distance between the ends, 2e308, is beyond the largest double, about 1.8e308, and
        // still the search must close in on the root.
        AddRow("widest", "-1e308", "1e308", "0.001", "0.86536685952196", 0.8648236285994787,
               0.865910090444453);
        AddRow("tiny result", "0.000001", "0.000001", "1", "1E-6", 0.000001, 0.000001);
        AddRow("huge result", "1e20", "1e20", "1", "1E20", 1e20, 1e20);
    }

    void solves() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, e);
        QFETCH(QString, caption);
        QFETCH(double, finalA);
        QFETCH(double, finalB);
        ClickSolve(a, b, e, FieldEntry::Typed);
        QCOMPARE(Form1->Label5->text(), caption);
        QCOMPARE(A, finalA);
        QCOMPARE(B, finalB);
        // C ends up equal to A or B and is not the value shown, which lies midway between them.
        QVERIFY(C == A || C == B);
        QCOMPARE(E, std::stod(e.toStdString()));
        // The result label grows to the right on one line.
        QCOMPARE(Form1->Label5->pos(), FormPlace("Label5").topLeft());
        // The caption's length differs from row to row, so the label must have taken its new size
        // while its corner stayed in place.
        QCOMPARE(Form1->Label5->size(), Form1->Label5->sizeHint());
    }

    // The fields are read in the order A, B, E and stored one by one, so a fault in Edit3 comes
    // after two were stored. "1e400" is well formed but too large for a double, which gives the
    // overflow message and not the one that quotes the text.
    void failures_data() {
        AddFieldColumns();
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fieldsStored");  // how many of A, B, E took their new value
        AddRow("all empty", "", "", "", "\"\" is an invalid float.", 0);
        AddRow("letters in Edit1", "абв", "1", "0.1", "\"абв\" is an invalid float.", 0);
        AddRow("abc in Edit3", "0", "1", "abc", "\"abc\" is an invalid float.", 2);
        AddRow("1e400 in Edit2", "0", "1e400", "0.001", "Floating point overflow.", 1);
    }

    void failures() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, e);
        QFETCH(QString, message);
        QFETCH(int, fieldsStored);
        // No row types 7, so a variable that still holds it was not written.
        A = B = C = E = 7;
        Form1->Label5->SetCaption("before");
        BoxWatcher watcher(PressKey(Qt::Key_Return));
        ClickSolve(a, b, e, FieldEntry::Typed);
        QVERIFY(watcher.Seen);
        QCOMPARE(watcher.Text, message + kAdvice);
        QCOMPARE(Form1->Label5->Caption(), "before");
        const QList<double> now = {A, B, E};
        const QList<double> typed = {a.toDouble(), b.toDouble(), e.toDouble()};
        for (int i = 0; i < 3; ++i) QCOMPARE(now[i], i < fieldsStored ? typed[i] : 7.0);
        // C still holds its mark because the solver stops at the bad field, before it computes a
        // midpoint.
        QCOMPARE(C, 7.0);
        QVERIFY(!Application->Terminated());
    }

    // In a locale whose decimal separator is ",", whatever locale the test was started in.
    void commaLocale_data() {
        // "shown" is the caption for a row that solves and the box's text for one that fails. For
        // 0,9 and 1 the lower end climbs through 0.95 and 0.975 to 0.9875, where half the width,
        // 0.00625, is below 0,01; the middle is 0,99375.
        AddFieldColumns();
        QTest::addColumn<QString>("shown");
        AddRow("wide tolerance", "0", "1", "10", "0,75");
        AddRow("comma inputs", "0,9", "1", "0,01", "0,99375");
        AddRow("point rejected", "0.5", "1", "0,1",
               "\"0.5\" is an invalid float." + QString(kAdvice));
    }

    void commaLocale() {
        const TFormatSettings started = DefaultFormatSettings();
        SetDefaultFormatSettings(FormatSettingsOf(QLocale(QLocale::Russian, QLocale::Russia)));
        // A failed QCOMPARE or QFETCH leaves the function at once, so the earlier settings are
        // restored by a guard; otherwise later tests would read and show numbers with a comma.
        const auto restore = qScopeGuard([&] { SetDefaultFormatSettings(started); });
        QCOMPARE(DefaultFormatSettings().DecimalSeparator, U',');
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, e);
        QFETCH(QString, shown);
        Form1->Label5->SetCaption("Label5");
        BoxWatcher watcher(PressKey(Qt::Key_Return));
        ClickSolve(a, b, e, FieldEntry::Typed);
        // A box that opens unexpectedly puts its text into the comparison, so the failure shows
        // what went wrong.
        QCOMPARE(watcher.Seen ? watcher.Text : Form1->Label5->text(), shown);
    }

    void deliversClicksWithTheSender() {
        TProbeForm* probe = nullptr;
        Application->CreateForm(probe);
        QVERIFY(probe);
        // The form is created but not shown; the click below is sent straight to its button and
        // needs no visible window.
        QCOMPARE(probe->isVisible(), false);
        BoxWatcher watcher(PressKey(Qt::Key_Return));
        QTest::mouseClick(probe->Button1, Qt::LeftButton);
        // The handler notes its sender before it throws, so the list proves one single call, with
        // the button itself as the sender.
        QCOMPARE(probe->Senders, QList<TObject*>{probe->Button1});
        QVERIFY(watcher.Seen);
        // The handler's exception ends in the error box, like one from the main window's own
        // handlers, and does not come out of mouseClick.
        QCOMPARE(watcher.Text, "probe failed." + QString(kAdvice));
        // Creating a second form leaves the first one as the main form.
        QCOMPARE(Application->MainForm(), Form1);
    }

    void bindFailures() {
        // The argument is a null pointer whose type alone tells CreateForm which form to build.
        // After the error it must still be null. A failed check returns from this lambda only, so
        // the other cases run all the same.
        const auto fails = [](auto* form, const char* fault) {
            try {
                Application->CreateForm(form);
            } catch (const EFormError& error) {
                QCOMPARE(form, nullptr);
                QCOMPARE(error.what(), fault);
                return;
            }
            QFAIL("no error");
        };
        fails(static_cast<TMissingControlForm*>(nullptr),
              "TMissingControlForm: no control \"Button9\" for its field Button9");
        fails(static_cast<TWrongClassForm*>(nullptr),
              "TWrongClassForm: control \"Button1\" is not a TEdit");
        // This form does have a Button1Click, but one that takes an int and no sender, so it does
        // not count as the handler.
        fails(static_cast<TMissingHandlerForm*>(nullptr),
              "TMissingHandlerForm: no method \"Button1Click\" for the OnClick of Button1");
    }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<WindowTest>(argc, argv);
}

#include "window_test.moc"
