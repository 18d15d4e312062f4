// Which scroll bars a client area smaller than its content needs, and the view they leave.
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
};

QTEST_APPLESS_MAIN(ClientScrollTest)
#include "client_scroll_test.moc"
