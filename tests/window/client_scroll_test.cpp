// Which scroll bars a client area smaller than its content needs, the view they leave, and the
// client that shows the most of the content within a room.
#include "toolkit/client_scroll.h"

#include <QTest>

class ClientScrollTest : public QObject {
    Q_OBJECT
  private slots:
    void barsAndView_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QSize>("view");
        // The content is 726 x 543 and a bar 16 thick throughout.
        QTest::newRow("holds it") << QSize(800, 600) << false << false << QSize(800, 600);
        QTest::newRow("holds it exactly") << QSize(726, 543) << false << false << QSize(726, 543);
        QTest::newRow("smaller both ways") << QSize(638, 499) << true << true << QSize(622, 483);
        QTest::newRow("lower only") << QSize(800, 499) << false << true << QSize(784, 499);
        QTest::newRow("narrower only") << QSize(700, 600) << true << false << QSize(700, 584);
        QTest::newRow("lower, then narrower beside the bar")
            << QSize(730, 499) << true << true << QSize(714, 483);
        QTest::newRow("narrower, then lower above the bar")
            << QSize(720, 550) << true << true << QSize(704, 534);
        QTest::newRow("lower, the bar just beside it")
            << QSize(742, 542) << false << true << QSize(726, 542);
    }
    void barsAndView() {
        QFETCH(QSize, client);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        QFETCH(QSize, view);
        const ScrolledView shown = ViewOfClient(client, QSize(726, 543), 16);
        QCOMPARE(shown.Horizontal, horizontal);
        QCOMPARE(shown.Vertical, vertical);
        QCOMPARE(shown.View, view);
    }

    // Within the room, as large as the content, and beside one bar the room for it.
    void clientWithin_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("client");
        QTest::newRow("holds it") << QSize(1000, 800) << QSize(726, 543);
        QTest::newRow("smaller both ways") << QSize(638, 497) << QSize(638, 497);
        QTest::newRow("lower, wider by the bar") << QSize(906, 460) << QSize(742, 460);
        QTest::newRow("lower, wider by what there is") << QSize(730, 460) << QSize(730, 460);
        QTest::newRow("narrower, taller by the bar") << QSize(700, 900) << QSize(700, 559);
        QTest::newRow("narrower, exactly as tall") << QSize(700, 543) << QSize(700, 543);
    }
    void clientWithin() {
        QFETCH(QSize, room);
        QFETCH(QSize, client);
        QCOMPARE(ClientWithin(QSize(726, 543), room, 16), client);
        // It needs a bar only where the room cannot hold the content beside the other bar.
        const ScrolledView view = ViewOfClient(client, QSize(726, 543), 16);
        const bool higher = 543 > room.height();
        const bool broader = 726 > room.width();
        QCOMPARE(view.Horizontal, 726 + (higher ? 16 : 0) > room.width());
        QCOMPARE(view.Vertical, 543 + (broader ? 16 : 0) > room.height());
    }
};

QTEST_APPLESS_MAIN(ClientScrollTest)
#include "client_scroll_test.moc"
