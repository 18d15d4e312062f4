// Where a window goes to be seen whole: the least move into the screen's available area, its
// top-left corner at the area's where it is larger.
#include "toolkit/kept_in_view.h"

#include <QTest>

// The rows need nothing but rectangles and points, so no window is ever opened.
class KeptInViewTest : public QObject {
    Q_OBJECT
  private slots:
    // A frame that overhangs the right or bottom ends flush with that side, so its corner is the
    // area's far edge less the frame's size: 853 - 740 = 113 and 682 - 570 = 112, or beside the
    // left panel 48 + 1232 - 740 = 540. The two directions are settled apart: the frame 1454 wide
    // goes to x 0 but keeps its y of 134.
    void movesTheLeastIntoTheArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("fits: stays") << QRect(213, 134, 740, 570) << screen << QPoint(213, 134);
        QTest::newRow("fits exactly") << QRect(0, 0, 1280, 1024) << screen << QPoint(0, 0);
        QTest::newRow("out right and below")
            << QRect(213, 134, 740, 570) << QRect(0, 0, 853, 682) << QPoint(113, 112);
        QTest::newRow("out left and above") << QRect(-30, -5, 740, 570) << screen << QPoint(0, 0);
        QTest::newRow("under a top panel")
            << QRect(100, 10, 740, 570) << QRect(0, 24, 1280, 1000) << QPoint(100, 24);
        QTest::newRow("beside a left panel, out right")
            << QRect(700, 100, 740, 570) << QRect(48, 0, 1232, 1024) << QPoint(540, 100);
        QTest::newRow("wider than the area")
            << QRect(213, 134, 1454, 570) << screen << QPoint(0, 134);
        QTest::newRow("larger, on a second screen with a panel")
            << QRect(1500, 134, 1454, 1111) << QRect(1280, 30, 1280, 994) << QPoint(1280, 30);
    }
    void movesTheLeastIntoTheArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, place);
        QCOMPARE(KeptInView(frame, area), place);
    }
};

QTEST_APPLESS_MAIN(KeptInViewTest)
#include "kept_in_view_test.moc"
