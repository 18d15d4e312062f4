// What the window asks of its edit fields, on Qt's line edit: the whole text selected by the
// first left click into a field, a middle click that pastes where it lands, texts cut at the
// line edit's limit however they arrive, and right-to-left text aligned by its own direction.
// Offscreen, and on X11 (on_x11.sh), whose selection clipboard a middle click pastes from.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>

#include "toolkit/controls.h"

namespace {

constexpr char kSelection[] = "SEL";

QString Digits(int count) {
    QString digits;
    for (int i = 0; i < count; ++i) digits += QChar(u'0' + i % 10);
    return digits;
}

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The leftmost and rightmost columns where `text` is drawn in `field`, found against the same
// field empty.
std::pair<int, int> InkColumns(TEdit& field, const QString& text) {
    field.clear();
    const QImage empty = Grab(field);
    field.setText(text);
    const QImage drawn = Grab(field);
    int left = drawn.width(), right = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == empty.pixel(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

enum Place { Edge, Middle };
struct Click {
    Qt::MouseButton button;
    Place pressed, released;
};

enum class Entry { Set, Pasted, Dropped };

}  // namespace

Q_DECLARE_METATYPE(Click)

class EditFieldTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        window_.resize(200, 100);
        elsewhere_.setGeometry(100, 50, 80, 30);
        field_.setGeometry(10, 10, 62, 23);  // as the window's fields
        window_.show();
        window_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window_));
    }

    void init() {
        elsewhere_.setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(elsewhere_.hasFocus());
        field_.SetText("12345");
        QGuiApplication::clipboard()->clear();
    }

    // Clicks into the field holding "12345" without the focus, each pressed at the left edge
    // (before "1") or in the middle of the text and let go there or at the other place.
    void clicks_data() {
        QTest::addColumn<QList<Click>>("clicks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("cursor");
        const Click left{Qt::LeftButton, Middle, Middle};
        const Click leftAtEdge{Qt::LeftButton, Edge, Edge};
        const Click middle{Qt::MiddleButton, Edge, Edge};
        QTest::newRow("first left click selects all") << QList<Click>{left} << "12345"
                                                      << "12345" << 5;
        QTest::newRow("even when dragged")
            << QList<Click>{{Qt::LeftButton, Middle, Edge}} << "12345"
            << "12345" << 5;
        QTest::newRow("the next left click places the caret")
            << QList<Click>{left, leftAtEdge} << "12345"
            << "" << 0;
        // A middle click pastes the selection clipboard where there is one (X11), elsewhere it
        // only places the caret, as in the line edit; it selects nothing either way.
        const bool pastes = QGuiApplication::clipboard()->supportsSelection();
        const QString pasted = pastes ? "SEL12345" : "12345";
        QTest::newRow("middle click without the focus")
            << QList<Click>{middle} << pasted << "" << (pastes ? 3 : 0);
        QTest::newRow("a left click after it places the caret")
            << QList<Click>{middle, leftAtEdge} << pasted << "" << 0;
    }

    void clicks() {
        QFETCH(QList<Click>, clicks);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, cursor);
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(kSelection, QClipboard::Selection);
        const auto point = [this](Place place) {
            return QPoint(place == Edge ? 2 : field_.width() / 4, field_.height() / 2);
        };
        for (const Click& click : clicks) {
            QTest::mousePress(&field_, click.button, {}, point(click.pressed));
            if (click.released != click.pressed) QTest::mouseMove(&field_, point(click.released));
            QTest::mouseRelease(&field_, click.button, {}, point(click.released));
        }
        QCOMPARE(QApplication::focusWidget(), &field_);
        QCOMPARE(field_.text(), text);
        QCOMPARE(field_.selectedText(), selected);
        QCOMPARE(field_.cursorPosition(), cursor);
    }

    // However a longer text arrives, the field holds its first 32767 characters, after what it
    // held; the limit is the line edit's default, not one of ours. Where the last of them would
    // be the first half of a surrogate pair, the field holds one fewer, whole characters only.
    void longTextsAreCutAtTheLimit_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("held");
        const QString digit = Digits(40000);
        const QString pair = QStringLiteral("\U0001F600").repeated(20000);  // two units each
        QTest::newRow("set") << Entry::Set << "" << digit << 32767;
        QTest::newRow("pasted into the empty field") << Entry::Pasted << "" << digit << 32767;
        QTest::newRow("pasted after text") << Entry::Pasted << "12" << digit << 32767;
        QTest::newRow("dropped") << Entry::Dropped << "12" << digit << 32767;
        QTest::newRow("pairs set") << Entry::Set << "" << pair << 32766;
        QTest::newRow("pairs pasted into the empty field") << Entry::Pasted << "" << pair << 32766;
        QTest::newRow("pairs pasted after two") << Entry::Pasted << "12" << pair << 32766;
        QTest::newRow("pairs pasted after one") << Entry::Pasted << "1" << pair << 32767;
        QTest::newRow("pairs dropped") << Entry::Dropped << "12" << pair << 32766;
    }

    void longTextsAreCutAtTheLimit() {
        QFETCH(Entry, entry);
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(int, held);
        QCOMPARE(field_.maxLength(), 32767);
        field_.SetText(before.toStdString());
        field_.setFocus(Qt::OtherFocusReason);
        switch (entry) {
            case Entry::Set:
                field_.SetText(text.toStdString());
                break;
            case Entry::Pasted:
                QGuiApplication::clipboard()->setText(text);
                QTest::keySequence(&field_, QKeySequence::Paste);
                break;
            case Entry::Dropped: {
                QMimeData data;
                data.setText(text);
                const QPoint end(field_.width() - 4, field_.height() / 2);
                QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(&field_, &enter);
                QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(&field_, &drop);
                QVERIFY(drop.isAccepted());
                break;
            }
        }
        QCOMPARE(QString::fromStdString(field_.Text()), before + text.left(held - before.size()));
    }

    // Each text starts at the side its own direction reads from (its first letter's), in a field
    // laid out left to right.
    void textAlignsByItsDirection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("digits") << "0,5" << false;
        QTest::newRow("latin") << "ab" << false;
        QTest::newRow("hebrew") << QString::fromUtf8("של") << true;
        QTest::newRow("arabic") << QString::fromUtf8("سل") << true;
        QTest::newRow("digits before hebrew") << QString::fromUtf8("1ש") << true;
    }

    void textAlignsByItsDirection() {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        QCOMPARE(field_.layoutDirection(), Qt::LeftToRight);
        const auto [left, right] = InkColumns(field_, text);
        QVERIFY2(left <= right, "nothing drawn");
        const int middle = field_.width() / 2;
        if (rightToLeft) {
            QVERIFY2(left > middle, qPrintable(QString("drawn from column %1").arg(left)));
        } else {
            QVERIFY2(right < middle, qPrintable(QString("drawn up to column %1").arg(right)));
        }
    }

  private:
    QWidget window_;
    QPushButton elsewhere_{&window_};
    TEdit field_{&window_};
};

QTEST_MAIN(EditFieldTest)
#include "edit_field_test.moc"
