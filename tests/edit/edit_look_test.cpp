// The edit field looks, pixel for pixel, as the platform's own line edit does with the same
// text, focus, caret and selection, scrolled there by the same keys.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "toolkit/edit_field.h"

namespace {

// Pending events, such as a focus change or an update, are handled before the widget is drawn, so
// the picture shows the state the row has just set up.
QImage Grab(QWidget& widget) {
    QApplication::processEvents();
    // One format for both pictures makes the comparison one of colours alone; in RGB32 the unused
    // alpha byte does not count.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Presses each key, the widget repainted in between as it is when a person types: the
// platform's line edit scrolls only when it paints.
void Press(QWidget& widget, const QList<QKeyCombination>& keys) {
    // The first repaint settles the scroll for the new text, with the caret at its end, so the
    // keys start from the same view in both fields.
    widget.repaint();
    for (const QKeyCombination key : keys) {
        QTest::keyClick(&widget, key.key(), key.keyboardModifiers());
        widget.repaint();
    }
}

QString Digits(int count) {
    QString digits;
    for (int i = 0; i < count; ++i) digits += QChar(u'0' + i % 10);
    return digits;
}

}  // namespace

class EditLookTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // A caret that does not blink is in the same state in both whenever they are grabbed.
        QApplication::setCursorFlashTime(0);
        window_.resize(200, 100);
        window_.setFocusPolicy(Qt::StrongFocus);
        // The fields may overlap, as each is grabbed by itself. At 62 pixels they are too narrow
        // for thirty digits, which makes the long rows scroll.
        for (QWidget* field : {static_cast<QWidget*>(&reference_), static_cast<QWidget*>(&ours_)})
            field->setGeometry(10, 10, 62, 23);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void looksLikeTheLineEdit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QList<QKeyCombination>>("keys");
        const QString longer = Digits(30);
        const QList<QKeyCombination> none;
        QTest::newRow("empty") << QString() << false << none;
        QTest::newRow("number") << "0,001" << false << none;
        QTest::newRow("caret at the end") << "0,001" << true << none;
        QTest::newRow("all selected")
            << "0,001" << true << QList<QKeyCombination>{Qt::CTRL | Qt::Key_A};
        QTest::newRow("part selected")
            << "abc def" << true
            << QList<QKeyCombination>{Qt::SHIFT | Qt::Key_Left, Qt::SHIFT | Qt::Key_Left};
        QTest::newRow("cyrillic") << "ё1" << true << none;
        // The macro keeps the length of the literal, so the NUL does not end it: five units, with
        // a line feed as the fourth.
        QTest::newRow("control character") << QStringLiteral("0\u00001\n2") << true << none;
        QTest::newRow("scrolled to the end") << longer << true << none;
        QTest::newRow("home") << longer << true << QList<QKeyCombination>{Qt::Key_Home};
        QTest::newRow("back from the end")
            << longer << true << QList<QKeyCombination>(12, QKeyCombination(Qt::Key_Left));
        // Thirty digits lose the first and the last two: 27 are left, with the caret after them.
        QTest::newRow("edited at both ends")
            << longer << true
            << QList<QKeyCombination>{Qt::Key_Home, Qt::Key_Delete, Qt::Key_End, Qt::Key_Backspace,
                                      Qt::Key_Backspace};
        QTest::newRow("selected by word")
            << "1,5 2,5 3" << true
            << QList<QKeyCombination>{Qt::Key_Home, Qt::CTRL | Qt::SHIFT | Qt::Key_Right};
        QTest::newRow("start of a long text")
            << Digits(5000) << true
            << QList<QKeyCombination>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    }

    void looksLikeTheLineEdit() {
        QFETCH(QString, text);
        QFETCH(bool, focused);
        QFETCH(QList<QKeyCombination>, keys);

        // Focus goes back to the window first, so a row without focus does not inherit it from the
        // row before.
        window_.setFocus();
        reference_.setText(text);
        if (focused) reference_.setFocus(Qt::OtherFocusReason);
        Press(reference_, keys);
        // Taken before the other field gets the focus, since one widget at a time holds it.
        const QImage expected = Grab(reference_);

        window_.setFocus();
        ours_.SetText(text.toStdString());
        if (focused) ours_.setFocus(Qt::OtherFocusReason);
        Press(ours_, keys);
        const QImage actual = Grab(ours_);

        QCOMPARE(ours_.Line().Cursor(), reference_.cursorPosition());
        if (actual != expected) {
            // Each differing row writes over the same two files, so they show the last failure.
            expected.save(QString("%1/expected.png").arg(QDir::tempPath()));
            actual.save(QString("%1/actual.png").arg(QDir::tempPath()));
            QFAIL(
                "the field differs from the line edit; see expected.png and actual.png in the "
                "temporary folder");
        }
    }

  private:
    // Declared first: the fields take its address when they are built, and they are destroyed
    // before it, so it does not try to delete them as its children.
    QWidget window_;
    QLineEdit reference_{&window_};
    TEdit ours_{&window_};
};

QTEST_MAIN(EditLookTest)
#include "edit_look_test.moc"
