// The error box beside Qt's own message box with the same buttons: the same window flags and
// fixed size, the same keys closing it with the same answer, the same alert when it opens.

#include <QAccessible>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "toolkit/message_dialog.h"

namespace {

constexpr char kText[] = "\"x\" is an invalid float.";

// The box as the error box is built, and Qt's with "&OK" (the default) and Cancel.
std::unique_ptr<QDialog> OwnBox() {
    return std::make_unique<TMessageDialog>(nullptr, kText, "title", true, true);
}

std::unique_ptr<QDialog> QtBox() {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, "title", kText);
    box->setDefaultButton(box->addButton("&OK", QMessageBox::AcceptRole));
    box->addButton(QMessageBox::Cancel);
    return box;
}

// "OK" or "Cancel": how the box was answered.
QString Answer(QDialog& box) {
    if (auto* qt = qobject_cast<QMessageBox*>(&box))
        return qt->clickedButton() == qt->buttons().constFirst() ? "OK" : "Cancel";
    return box.result() == QDialog::Accepted ? "OK" : "Cancel";
}

using Act = std::function<void(QDialog&)>;

Act Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](QDialog& box) { QTest::keyClick(box.focusWidget(), key, modifiers); };
}

// What a reader finds in `face`, depth first: each interface's role and name, its children in
// brackets.
QString Tree(QAccessibleInterface* face) {
    QString tree = QMetaEnum::fromType<QAccessible::Role>().valueToKey(face->role());
    const QString name = face->text(QAccessible::Name);
    if (!name.isEmpty()) tree += ' ' + name;
    QStringList children;
    for (int i = 0; i < face->childCount(); ++i) children << Tree(face->child(i));
    return children.isEmpty() ? tree : tree + " [" + children.join(", ") + ']';
}

QList<QAccessible::Event> heard;

void Hear(QAccessibleEvent* event) {
    if (event->object() && event->object()->isWidgetType()) heard << event->type();
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void sameWindow() {
        const auto own = OwnBox();
        const auto qt = QtBox();
        QCOMPARE(own->windowFlags(), qt->windowFlags());
        for (QDialog* box : {own.get(), qt.get()}) {
            box->open();
            QVERIFY(QTest::qWaitForWindowActive(box));
            QCOMPARE(box->minimumSize(), box->size());
            QCOMPARE(box->maximumSize(), box->size());
            QVERIFY(!box->isSizeGripEnabled());
            box->reject();
        }
    }

    // The text view and the two buttons, as in Qt's box but for its icon, and nothing hidden:
    // a scroll bar only for a text that scrolls.
    void readerFindsTextAndButtons_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree");
        const QString buttons = "Grouping [Button OK, Button Cancel]";
        QTest::newRow("short") << QString(kText) << "EditableText, " + buttons;
        QTest::newRow("scrolls") << QString(1000, '\n')
                                 << "EditableText [Client [ScrollBar]], " + buttons;
    }
    void readerFindsTextAndButtons() {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        TMessageDialog box(nullptr, text, "title", true, true);
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
        QStringList children;
        for (int i = 0; i < face->childCount(); ++i) children << Tree(face->child(i));
        QCOMPARE(children.join(", "), tree);
        box.reject();
    }

    // Events reach the handler only while the platform's accessibility bridge is on.
    void alertWhenShown() {
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(Hear);
        for (const auto& box : {OwnBox(), QtBox()}) {
            heard.clear();
            box->open();
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            QVERIFY2(heard.contains(QAccessible::Alert), box->metaObject()->className());
            box->reject();
        }
        QAccessible::installUpdateHandler(nullptr);
    }

    void sameAnswers_data() {
        QTest::addColumn<Act>("act");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Return") << Key(Qt::Key_Return) << "OK";
        QTest::newRow("O") << Key(Qt::Key_O) << "OK";
        QTest::newRow("Alt+O") << Key(Qt::Key_O, Qt::AltModifier) << "OK";
        QTest::newRow("Escape") << Key(Qt::Key_Escape) << "Cancel";
        QTest::newRow("closed") << Act([](QDialog& box) { box.close(); }) << "Cancel";
    }

    void sameAnswers() {
        QFETCH(Act, act);
        QFETCH(QString, answer);
        for (const auto& box : {OwnBox(), QtBox()}) {
            box->open();
            QVERIFY(QTest::qWaitForWindowActive(box.get()));
            act(*box);
            QTRY_VERIFY2(!box->isVisible(), box->metaObject()->className());
            QCOMPARE(Answer(*box), answer);
        }
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
