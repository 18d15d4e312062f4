// The main window on a display scaled by two (run with QT_SCALE_FACTOR=2): twice as large in
// device pixels, the same layout in window coordinates, and the plot's pixels as sharp 2 x 2
// blocks at the drawing surface's place.
#include <QTest>

#include "app/unit1.h"
#include "tests/support/form_places.h"
#include "tests/support/main_window_suite.h"
#include "toolkit/application.h"

namespace {

constexpr int kScale = 2;

QRgb Black() {
    return qRgb(0, 0, 0);
}
QRgb White() {
    return qRgb(255, 255, 255);
}

// The device-pixel block that shows the surface's pixel (column, row), checked to be one colour.
QRgb Block(const QImage& window, int column, int row) {
    const QPoint corner = (Form1->Image1->pos() + QPoint(column, row)) * kScale;
    const QRgb colour = window.pixel(corner);
    for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
            if (window.pixel(corner + QPoint(dx, dy)) != colour) {
                qWarning("block of surface pixel (%d, %d) is not one colour", column, row);
                return qRgb(1, 2, 3);
            }
    return colour;
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QCOMPARE(Form1->devicePixelRatio(), qreal(kScale)); }

    void windowIsTwiceAsLargeInDevicePixels() {
        const QPixmap shot = Form1->grab();
        QCOMPARE(shot.size(), FormPlace("Form1").size() * kScale);
        QCOMPARE(shot.devicePixelRatio(), qreal(kScale));
    }

    void layoutIsUnchangedInWindowCoordinates_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Form1 client area") << "" << FormPlace("Form1");
        QTest::newRow("Image1") << "Image1" << FormPlace("Image1");
        QTest::newRow("Button1") << "Button1" << FormPlace("Button1");
        QTest::newRow("Button2") << "Button2" << FormPlace("Button2");
        QTest::newRow("Edit2") << "Edit2" << FormPlace("Edit2");
    }
    void layoutIsUnchangedInWindowCoordinates() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QWidget* widget =
            control.isEmpty() ? Form1 : Form1->property(control.toLatin1()).value<QWidget*>();
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->geometry(), geometry);
    }

    void labelsKeepTheirPlaces() {
        QCOMPARE(Form1->Label1->pos(), FormPlace("Label1").topLeft());
        QCOMPARE(Form1->Label5->pos(), FormPlace("Label5").topLeft());
    }

    // The frame and the axes land on the surface's place as whole 2 x 2 blocks: no smoothing
    // greys the pixels beside them.
    void plotShowsWholePixelBlocks_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("black");
        QTest::newRow("frame, top-left corner") << QPoint(0, 0) << true;
        QTest::newRow("inside the top-left corner") << QPoint(1, 1) << false;
        QTest::newRow("frame, bottom-right corner") << QPoint(499, 399) << true;
        QTest::newRow("inside the bottom-right corner") << QPoint(498, 398) << false;
        QTest::newRow("horizontal axis") << QPoint(30, 200) << true;
        QTest::newRow("above the horizontal axis") << QPoint(30, 199) << false;
        QTest::newRow("below the horizontal axis") << QPoint(30, 201) << false;
        QTest::newRow("vertical axis") << QPoint(250, 50) << true;
        QTest::newRow("left of the vertical axis") << QPoint(249, 50) << false;
        QTest::newRow("right of the vertical axis") << QPoint(251, 50) << false;
    }
    void plotShowsWholePixelBlocks() {
        QFETCH(QPoint, pixel);
        QFETCH(bool, black);
        if (Form1->Image1->Picture() == nullptr) QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        const QImage shot = Form1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(Block(shot, pixel.x(), pixel.y()), black ? Black() : White());
    }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<HiDpiTest>(argc, argv);
}

#include "hidpi_test.moc"
