// The main window on a screen smaller than it (run offscreen with QT_SCALE_FACTOR=2, a screen of
// 400 x 300, and under Wine at 192 dpi on a 1280 x 1024 one): as large as the screen, at its
// corner, its client area scrolling over the window as designed, so that every control can be
// brought into view and used.
#include <QtTest/qtestspontaneevent.h>

#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "app/unit1.h"
#include "tests/support/form_places.h"
#include "tests/support/main_window_suite.h"
#include "toolkit/application.h"

namespace {

QScrollBar* Bar(Qt::Orientation orientation) {
    for (auto* bar : Form1->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (bar->orientation() == orientation) return bar;
    return nullptr;
}

// Whether `control` is shown whole: each of its corners is its own on the window, no scroll
// bar over it and within the client area.
bool ShownWhole(const QWidget* control) {
    const QRect place = control->geometry();
    for (const QPoint& corner :
         {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()}) {
        const QWidget* found = Form1->childAt(corner);
        if (found != control && !control->isAncestorOf(found)) return false;
    }
    return true;
}

// Turns the wheel over `over`'s middle, as the window system delivers it: a control that takes
// no wheel passes it on to its window.
void Turn(QWidget* over, const QPoint& angle) {
    const QPointF at(over->width() / 2, over->height() / 2);
    QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(over, &wheel);
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(Bar(Qt::Horizontal) && Bar(Qt::Vertical));
    }

    void limitedToTheScreenAtItsCorner() {
        const QRect area = Form1->screen()->availableGeometry();
        QVERIFY(area.width() < FormPlace("Form1").width());
        QVERIFY(area.height() < FormPlace("Form1").height());
        QVERIFY(area.contains(Form1->frameGeometry()));
        // Where the frame is an odd number of device pixels wide, Qt rounds it either way.
        QVERIFY((Form1->frameGeometry().topLeft() - area.topLeft()).manhattanLength() <= 1);
        // Opened on the content's top-left, with the focus where it always starts.
        QCOMPARE(Form1->Image1->geometry(), FormPlace("Image1"));
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    }

    // Tab and Shift+Tab go round the same controls as ever, no bar among them, and bring each
    // one whole into view.
    void tabShowsEachControlWhole() {
        const QList<QWidget*> order = {Form1->Button1, Form1->Edit1, Form1->Edit2, Form1->Edit3,
                                       Form1->Button2};
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        for (int step = 1; step <= 2 * order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
            QVERIFY2(ShownWhole(order[step % order.size()]), qPrintable(QString::number(step)));
        }
        for (int step = 2 * order.size() - 1; step >= 0; --step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
            QVERIFY2(ShownWhole(order[step % order.size()]), qPrintable(QString::number(step)));
        }
    }

    // Both bars' ends: the controls stand where they were designed, less how far the bars are
    // scrolled, and at the far ends the window's designed far corner is at the view's.
    void barsReachEveryPart() {
        QScrollBar* horizontal = Bar(Qt::Horizontal);
        QScrollBar* vertical = Bar(Qt::Vertical);
        for (const QPoint& at : {QPoint(horizontal->maximum(), vertical->maximum()), QPoint()}) {
            horizontal->setValue(at.x());
            vertical->setValue(at.y());
            for (const char* name : {"Image1", "Button1", "Edit2", "Button2"}) {
                const auto* control = Form1->property(name).value<QWidget*>();
                QCOMPARE(control->geometry(), FormPlace(name).translated(-at));
            }
        }
        const QSize view(vertical->x(), horizontal->y());
        QCOMPARE(view + QSize(horizontal->maximum(), vertical->maximum()),
                 FormPlace("Form1").size());
    }

    // The wheel over a control that takes none scrolls: down, then (turned sideways) right.
    void wheelScrolls() {
        Bar(Qt::Horizontal)->setValue(0);
        Bar(Qt::Vertical)->setValue(0);
        Turn(Form1->Image1, QPoint(0, -120));
        QVERIFY(Form1->Image1->y() < FormPlace("Image1").y());
        QCOMPARE(Form1->Image1->x(), FormPlace("Image1").x());
        Turn(Form1->Button1, QPoint(-120, 0));
        QVERIFY(Form1->Image1->x() < FormPlace("Image1").x());
    }

    // A control brought into view works as ever: Tab to each field, type, Tab to
    // "Числовой метод" and a click on the window where it shows.
    void solvesOnceInView() {
        Form1->Button1->setFocus(Qt::OtherFocusReason);
        for (const char* text : {"0", "1", "0.001"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Form1->Button2);
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                          Form1->Button2->geometry().center());
        QCOMPARE(Form1->Label5->Caption(), "0.8662109375");
    }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<SmallScreenTest>(argc, argv);
}

#include "small_screen_test.moc"
