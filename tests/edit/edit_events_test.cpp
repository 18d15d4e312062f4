// What the edit field tells assistive tools while it is typed into is what the platform's line
// edit tells them for the same keys: the text's changes, the selection's, and the caret's moves
// while nothing is selected, in the same order with the same positions and texts.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "toolkit/edit_field.h"

namespace {

// Shared at namespace level because the update handler is a plain function and can capture
// nothing. Hear appends to it, and each drive of a field clears it first.
QStringList heard;

// Turns an event into one comparable line, or into an empty string for the kinds this test leaves
// out. The event's type decides which subclass the cast names, so a new case must pair the two
// correctly.
QString Described(QAccessibleEvent* event) {
    switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            return QString("insert %1 \"%2\"")
                .arg(inserted->changePosition())
                .arg(inserted->textInserted());
        }
        case QAccessible::TextRemoved: {
            auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            return QString("remove %1 \"%2\"")
                .arg(removed->changePosition())
                .arg(removed->textRemoved());
        }
        case QAccessible::TextUpdated: {
            auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            // The two texts go in through one arg call, so a "%3" inside the removed text is not
            // taken for a placeholder.
            return QString("update %1 \"%2\" -> \"%3\"")
                .arg(updated->changePosition())
                .arg(updated->textRemoved(), updated->textInserted());
        }
        case QAccessible::TextSelectionChanged: {
            auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            // A selection from 4 to 5 with the caret at 4 reads "selection 4-5 caret 4".
            return QString("selection %1-%2 caret %3")
                .arg(selection->selectionStart())
                .arg(selection->selectionEnd())
                .arg(selection->cursorPosition());
        }
        case QAccessible::TextCaretMoved:
            return QString("caret %1")
                .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        default:
            return QString();
    }
}

// The line does not say which widget sent the event, so only one field may be driven at a time.
void Hear(QAccessibleEvent* event) {
    const QString described = Described(event);
    if (!described.isEmpty()) heard << described;
}

}  // namespace

class EditEventsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Events reach the handler only while the platform's accessibility bridge is on.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        QAccessible::installUpdateHandler(Hear);
        window_.resize(200, 100);
        // Equal geometry makes the fields overlap, which is harmless: the keys are sent straight
        // to each widget, not to whatever lies on top.
        for (QWidget* field : {static_cast<QWidget*>(&reference_), static_cast<QWidget*>(&ours_)})
            field->setGeometry(10, 10, 62, 23);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    // In each row `keys` are pressed before `typed` is entered, starting from the caret at the end
    // of `text`.
    void toldAsTheLineEditTells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        const QString none;
        QTest::newRow("typing") << QString() << "0,5" << QList<QKeyCombination>{};
        QTest::newRow("caret keys")
            << "hello world" << none
            << QList<QKeyCombination>{Qt::Key_Left, Qt::Key_Home, Qt::Key_Right, Qt::Key_End};
        // The selection grows to "lo" (3-5), then shrinks to "o" (4-5).
        QTest::newRow("selecting")
            << "hello" << none
            << QList<QKeyCombination>{Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left,
                                      Qt::SHIFT | Qt::Key_Right};
        QTest::newRow("a selection collapsed")
            << "hello" << none << QList<QKeyCombination>{Qt::SHIFT | Qt::Key_Home, Qt::Key_End};
        // Backspace takes "o" from the end, Delete takes "h" from the start, leaving "ell".
        QTest::newRow("removing") << "hello" << none
                                  << QList<QKeyCombination>{Qt::Key_Backspace, Qt::Key_Home,
                                                            Qt::Key_Delete};
        QTest::newRow("a selection removed")
            << "hello" << none
            << QList<QKeyCombination>{Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left,
                                      Qt::Key_Backspace};
        QTest::newRow("everything typed over")
            << "0,5"
            << "1" << QList<QKeyCombination>{Qt::CTRL | Qt::Key_A};
    }

    void toldAsTheLineEditTells() {
        QFETCH(QString, text);
        QFETCH(QString, typed);
        QFETCH(QList<QKeyCombination>, keys);
        // Focus comes before the clearing, so events from setting the text or gaining the focus
        // are not compared. The list is returned as a copy, so the second drive leaves the first
        // result intact.
        const auto drive = [&](QWidget& field) {
            field.setFocus(Qt::OtherFocusReason);
            heard.clear();
            for (const QKeyCombination key : keys)
                QTest::keyClick(&field, key.key(), key.keyboardModifiers());
            QTest::keyClicks(&field, typed);
            return heard;
        };
        reference_.setText(text);
        const QStringList expected = drive(reference_);
        // Without this, two silent fields would compare equal and the row would prove nothing.
        QVERIFY(!expected.isEmpty());
        ours_.SetText(text.toStdString());
        QCOMPARE(drive(ours_), expected);
    }

  private:
    // Declared before its children: members are destroyed in reverse order, so both fields are
    // gone before the window, which would otherwise delete them itself.
    QWidget window_;
    QLineEdit reference_{&window_};
    TEdit ours_{&window_};
};

// The macro creates the application object before the test object, as the widgets held as members
// require.
QTEST_MAIN(EditEventsTest)
#include "edit_events_test.moc"
