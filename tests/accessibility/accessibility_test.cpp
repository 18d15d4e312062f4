// What a screen reader gets from the main window through Qt's accessibility interface: the
// names, descriptions and roles of the controls, the fields' text, the result as it changes, and
// the error box.
#include <QAccessible>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <QTextEdit>

#include "app/unit1.h"
#include "tests/support/data_rows.h"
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
        AddRow("Edit1", "Edit1", int(QAccessible::EditableText), "A", "Левый");
        AddRow("Edit2", "Edit2", int(QAccessible::EditableText), "B", "Правый");
        AddRow("Edit3", "Edit3", int(QAccessible::EditableText), "E", "Точность");
        AddRow("Button1", "Button1", int(QAccessible::Button), "график", "x³ − cos x");
        AddRow("Button2", "Button2", int(QAccessible::Button), "Числовой метод",
               "половинного деления");
        // The result is named by its own text, so a reader speaks the current root.
        AddRow("Label5", "Label5", int(QAccessible::StaticText), "Label5", "X, корень");
        AddRow("Image1", "Image1", int(QAccessible::Graphic), "Поле графика", "f(x) = x³ − cos x");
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

    // Each field is announced with the label before it, and the result with its "X=  ".
    void labelsLabelTheirControls_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("control");
        AddRow("A", "Label1", "Edit1");
        AddRow("B", "Label2", "Edit2");
        AddRow("E", "Label3", "Edit3");
        AddRow("X", "Label4", "Label5");
    }
    void labelsLabelTheirControls() {
        QFETCH(QString, label);
        QFETCH(QString, control);
        QWidget* labelWidget = Form1->findChild<QWidget*>(label);
        QWidget* controlWidget = Form1->property(control.toLatin1()).value<QWidget*>();
        QVERIFY(labelWidget != nullptr && controlWidget != nullptr);
        const auto labels = Accessible(controlWidget)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first, Accessible(labelWidget));
        const auto labelled = Accessible(labelWidget)->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first, Accessible(controlWidget));
    }

    // Once drawn, the picture is described by what it shows: the function and its axes' ranges.
    void imageIsDescribedOnceDrawn() {
        QVERIFY(Description(Form1->Image1).endsWith("появляется по кнопке «график»"));
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCOMPARE(Description(Form1->Image1),
                 QString("График функции f(x) = x³ − cos x с осями и подписанными делениями: "
                         "x от -5 до 5, y от -20 до 20"));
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
            okFocused =
                Accessible(box.focusWidget())->state().focused && Name(box.focusWidget()) == "OK";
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

    // Editable, selectable text on one line, read back whole as its Value and its text.
    void fieldIsAnEditableTextOnOneLine() {
        QAccessibleTextInterface* text = FieldA("-1,25e-3");
        QAccessibleInterface* face = Accessible(Form1->Edit1);
        QVERIFY(text != nullptr);
        QVERIFY(face->editableTextInterface() != nullptr);
        QCOMPARE(face->text(QAccessible::Value), QString("-1,25e-3"));
        QCOMPARE(text->text(0, text->characterCount()), QString("-1,25e-3"));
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

    void cleanup() { Form1->Edit1->SetText(""); }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<AccessibilityTest>(argc, argv);
}

#include "accessibility_test.moc"
