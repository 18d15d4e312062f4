// What a screen reader gets from the main window through Qt's accessibility interface: the
// names, descriptions and roles of the controls, the fields' text, caret and editing, the result
// as it changes, and the error box.
#include <QAccessible>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <utility>

#include "app/unit1.h"
#include "tests/support/main_window_actions.h"
#include "tests/support/main_window_suite.h"
#include "toolkit/application.h"

namespace {

QAccessibleInterface* Accessible(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr) qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return face;
}

QString Name(QWidget* widget) {
    return Accessible(widget)->text(QAccessible::Name);
}

QString Description(QWidget* widget) {
    return Accessible(widget)->text(QAccessible::Description);
}

// The field A with `text`, as a reader's text interface.
QAccessibleTextInterface* FieldA(const QString& text) {
    Form1->Edit1->SetText(text.toStdString());
    return Accessible(Form1->Edit1)->textInterface();
}

std::pair<int, int> Selection(const QAccessibleTextInterface* text) {
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    return {start, end};
}

QString Edited() {
    return QString::fromStdString(Form1->Edit1->Text());
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsHaveNamesRolesAndDescriptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("descriptionMentions");
        // The fields are named after their labels, the buttons after their captions.
        QTest::newRow("Edit1") << "Edit1" << int(QAccessible::EditableText) << "A"
                               << "Левый";
        QTest::newRow("Edit2") << "Edit2" << int(QAccessible::EditableText) << "B"
                               << "Правый";
        QTest::newRow("Edit3") << "Edit3" << int(QAccessible::EditableText) << "E"
                               << "Точность";
        QTest::newRow("Button1") << "Button1" << int(QAccessible::Button) << "график"
                                 << "x³ − cos x";
        QTest::newRow("Button2") << "Button2" << int(QAccessible::Button) << "Числовой метод"
                                 << "половинного деления";
        // The result is named by its own text, so a reader speaks the current root.
        QTest::newRow("Label5") << "Label5" << int(QAccessible::StaticText) << "Label5"
                                << "X, корень";
        QTest::newRow("Image1") << "Image1" << int(QAccessible::Client) << "Поле графика"
                                << "f(x) = x³ − cos x";
    }
    void controlsHaveNamesRolesAndDescriptions() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, descriptionMentions);
        QWidget* widget = Form1->property(control.toLatin1()).value<QWidget*>();
        QVERIFY(widget != nullptr);
        QCOMPARE(int(Accessible(widget)->role()), role);
        QCOMPARE(Name(widget), name);
        QVERIFY2(Description(widget).contains(descriptionMentions),
                 qPrintable(Description(widget)));
    }

    // Announced as a window with its title, not as an anonymous pane.
    void windowIsAFrameNamedByItsTitle() {
        QCOMPARE(int(Accessible(Form1)->role()), int(QAccessible::Window));
        QCOMPARE(Name(Form1), QString("Form1"));
    }

    void buttonNamesAreTheirCaptions() {
        QCOMPARE(Name(Form1->Button1), Form1->Button1->text());
        QCOMPARE(Name(Form1->Button2), Form1->Button2->text());
    }

    // Anything the user can reach with Tab must be spoken as more than its object name.
    void everyFocusableControlIsNamed() {
        const QList<QWidget*> children = Form1->findChildren<QWidget*>();
        int focusable = 0;
        for (QWidget* child : children) {
            if (child->focusPolicy() == Qt::NoFocus) continue;
            ++focusable;
            const QString name = Name(child);
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(child->objectName()));
            QVERIFY2(name != child->objectName(), qPrintable(child->objectName()));
        }
        QCOMPARE(focusable, 5);
    }

    void controlsAreInTheWindowsTree() {
        QAccessibleInterface* window = Accessible(Form1);
        for (QWidget* control :
             {static_cast<QWidget*>(Form1->Edit1), static_cast<QWidget*>(Form1->Label5),
              static_cast<QWidget*>(Form1->Button2), static_cast<QWidget*>(Form1->Image1)}) {
            QAccessibleInterface* face = Accessible(control);
            QCOMPARE(face->parent(), window);
            QVERIFY(window->indexOfChild(face) >= 0);
        }
    }

    // Qt tells assistive tools of a label's new name only while the name is its text; a fixed
    // accessible name would hide the result.
    void resultIsReadableAfterEachSolve() {
        QVERIFY(Form1->Label5->accessibleName().isEmpty());
        ClickSolve("0", "1", "0.001");
        QCOMPARE(Name(Form1->Label5), QString("0.8662109375"));
        ClickSolve("0", "1", "0.5");
        QCOMPARE(Name(Form1->Label5), QString("0.75"));
        QVERIFY(Description(Form1->Label5).startsWith("X, "));
    }

    // A reader speaks a box's message when it opens only if the box is an alert; the message
    // is the box's description and the text of the view showing it.
    void errorBoxIsAnAlertWithItsMessage() {
        const QString message =
            "\"\" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n"
            "Press Cancel to kill the program.";
        int role = -1;
        QString name, description, viewText;
        bool okFocused = false;
        BoxWatcher watcher([&](TMessageDialog& box) {
            role = Accessible(&box)->role();
            name = Name(&box);
            description = Description(&box);
            auto* view = box.findChild<QTextEdit*>();
            QAccessibleTextInterface* text = Accessible(view)->textInterface();
            viewText = text->text(0, text->characterCount());
            okFocused = Accessible(box.OkButton())->state().focused;
            PressKey(Qt::Key_Return)(box);
        });
        ClickSolve("", "", "");
        QVERIFY(watcher.Seen);
        QCOMPARE(role, int(QAccessible::AlertMessage));
        QCOMPARE(name, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        QCOMPARE(description, message);
        QCOMPARE(viewText, message);
        QVERIFY(okFocused);
    }

    // As the platform's line edit: editable, selectable text on one line, its Value the text.
    void fieldIsAnEditableTextOnOneLine() {
        FieldA("0,5");
        QAccessibleInterface* face = Accessible(Form1->Edit1);
        QVERIFY(face->textInterface() != nullptr);
        QVERIFY(face->editableTextInterface() != nullptr);
        QCOMPARE(face->text(QAccessible::Value), QString("0,5"));
        Form1->Edit1->setFocus();
        QTRY_VERIFY(Form1->Edit1->hasFocus());
        const QAccessible::State state = face->state();
        QVERIFY(state.editable);
        QVERIFY(state.focusable);
        QVERIFY(state.focused);
        QVERIFY(state.selectableText);
        QVERIFY(!state.multiLine);
        QVERIFY(!state.readOnly);
        Form1->Button2->setFocus();
        QTRY_VERIFY(!face->state().focused);
    }

    void textCaretAndSelectionRoundTrip() {
        QAccessibleTextInterface* text = FieldA("-1,25e-3");
        QCOMPARE(text->characterCount(), 8);
        QCOMPARE(text->text(0, -1), QString("-1,25e-3"));
        QCOMPARE(text->text(1, 4), QString("1,2"));
        QCOMPARE(text->text(-3, 100), QString("-1,25e-3"));
        QCOMPARE(text->text(5, 2), QString());
        QCOMPARE(text->cursorPosition(), 8);
        text->setCursorPosition(3);
        QCOMPARE(Form1->Edit1->Line().Cursor(), 3);
        QCOMPARE(text->cursorPosition(), 3);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(Selection(text), std::make_pair(0, 0));
        // Given end first, the caret goes to the end given.
        text->setSelection(0, 5, 1);
        QCOMPARE(text->selectionCount(), 1);
        QCOMPARE(Selection(text), std::make_pair(1, 5));
        QCOMPARE(Form1->Edit1->Line().SelectedText(), QString("1,25"));
        QCOMPARE(text->cursorPosition(), 1);
        // The field has one selection: another replaces it.
        text->addSelection(2, -1);
        QCOMPARE(text->selectionCount(), 1);
        QCOMPARE(Selection(text), std::make_pair(2, 8));
        text->removeSelection(0);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(text->cursorPosition(), 8);
    }

    // Places are in screen coordinates, where the field draws the characters; a reader can
    // bring a far part of a long text into view.
    void charactersArePlacedOnTheScreen() {
        TEdit* edit = Form1->Edit1;
        QAccessibleTextInterface* text = FieldA(QString(400, u'1') + u'2');
        const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        QVERIFY(field.topLeft() != QPoint(0, 0));  // else screen and field coordinates agree
        for (const int offset : {10, 400}) {
            text->scrollToSubstring(offset, offset + 1);
            QCOMPARE(text->cursorPosition(), offset);
            const QRect rect = text->characterRect(offset);
            QVERIFY2(field.contains(rect), qPrintable(QString("%1").arg(offset)));
            QCOMPARE(text->offsetAtPoint(QPoint(rect.left() + 1, rect.center().y())), offset);
        }
        QVERIFY(!field.intersects(text->characterRect(10)));
        QVERIFY(text->characterRect(401).isNull());
    }

    // Each edit a reader makes is one undo step of the field, as the user's own would be.
    void editsAreUndoStepsOfTheField() {
        QAccessibleInterface* face = Accessible(Form1->Edit1);
        QAccessibleEditableTextInterface* editable = face->editableTextInterface();
        QAccessibleTextInterface* text = FieldA("1,5");
        editable->insertText(0, "-");
        QCOMPARE(Edited(), QString("-1,5"));
        QCOMPARE(text->cursorPosition(), 1);
        editable->replaceText(1, 2, "25");
        QCOMPARE(Edited(), QString("-25,5"));
        editable->deleteText(3, -1);
        QCOMPARE(Edited(), QString("-25"));
        face->setText(QAccessible::Value, "0.001");
        QCOMPARE(Edited(), QString("0.001"));
        for (const char* before : {"-25", "-25,5", "-1,5", "1,5"}) {
            Form1->Edit1->Change([](TLineText& line) { line.Undo(); });
            QCOMPARE(Edited(), QString(before));
        }
        QVERIFY(!Form1->Edit1->Line().CanUndo());
    }

    // Characters, words, sentences and lines as a line edit has them, also where the field looks
    // only at the characters near the offset: words and sentences longer than that, marks,
    // surrogate pairs, offsets -2 (the caret), -1 (the end) and out of the text.
    void boundariesAreALineEdits_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("numbers") << QString("0,001 and 1e-3. Both! -7");
        QTest::newRow("long word") << QString(600, u'x') + " 7 " + QString(300, u'9') + '.';
        QTest::newRow("long sentence")
            << "Ab cd. " + QString("ef, ").repeated(200) + "gh? Ij " + QString(280, u' ') + "k.";
        QTest::newRow("marks and pairs")
            << QString::fromUtf8("e\u0301\U0001F1F7\U0001F1FA 1\u20DD. ").repeated(70);
    }
    void boundariesAreALineEdits() {
        QFETCH(QString, text);
        QLineEdit lineEdit;
        lineEdit.setText(text);
        QAccessibleTextInterface* expected = Accessible(&lineEdit)->textInterface();
        QAccessibleTextInterface* actual = FieldA(text);
        expected->setCursorPosition(int(text.size() / 2));
        actual->setCursorPosition(int(text.size() / 2));
        using Query = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                            int*, int*) const;
        const std::pair<Query, const char*> queries[] = {
            {&QAccessibleTextInterface::textBeforeOffset, "before"},
            {&QAccessibleTextInterface::textAtOffset, "at"},
            {&QAccessibleTextInterface::textAfterOffset, "after"}};
        for (const auto& [query, name] : queries) {
            for (const QAccessible::TextBoundaryType boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary,
                  QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                for (int offset = -3; offset <= text.size() + 1; ++offset) {
                    int wantedStart, wantedEnd, start, end;
                    // Where Qt 6.4's line edit never answers: a word or a sentence at the end.
                    if (query == &QAccessibleTextInterface::textAtOffset &&
                        boundary != QAccessible::CharBoundary &&
                        boundary != QAccessible::LineBoundary &&
                        (offset == -1 || offset == text.size())) {
                        QCOMPARE(actual->textAtOffset(offset, boundary, &start, &end), QString());
                        QCOMPARE(std::make_pair(start, end), std::make_pair(-1, -1));
                        continue;
                    }
                    const QString wanted =
                        (expected->*query)(offset, boundary, &wantedStart, &wantedEnd);
                    const QString got = (actual->*query)(offset, boundary, &start, &end);
                    if (got != wanted || start != wantedStart || end != wantedEnd) {
                        QFAIL(qPrintable(QString("%1 offset %2, boundary %3: [%4, %5) not [%6, %7)")
                                             .arg(name)
                                             .arg(offset)
                                             .arg(boundary)
                                             .arg(start)
                                             .arg(end)
                                             .arg(wantedStart)
                                             .arg(wantedEnd)));
                    }
                }
            }
        }
    }

    // Far more than the field shows, read out whole and exactly, counted in UTF-16 code units.
    void millionCharacterTextIsReadWhole() {
        const QString million = QString::fromUtf8("ё1").repeated(500'000);
        QAccessibleTextInterface* text = FieldA(million);
        QCOMPARE(text->characterCount(), 1'000'000);
        QVERIFY(text->text(0, -1) == million);
        QVERIFY(Accessible(Form1->Edit1)->text(QAccessible::Value) == million);
        QCOMPARE(text->text(999'998, -1), QString::fromUtf8("ё1"));
        int start, end;
        QCOMPARE(text->textAtOffset(500'001, QAccessible::CharBoundary, &start, &end),
                 QString("1"));
        QCOMPARE(std::make_pair(start, end), std::make_pair(500'001, 500'002));
        // Letters and digits all through: one word, found whole; none after the caret at the end.
        QCOMPARE(text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QString());
        QVERIFY(text->textAtOffset(500'000, QAccessible::WordBoundary, &start, &end) == million);
        QCOMPARE(std::make_pair(start, end), std::make_pair(0, 1'000'000));
    }

    void cleanup() { Form1->Edit1->SetText(""); }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<AccessibilityTest>(argc, argv);
}

#include "accessibility_test.moc"
