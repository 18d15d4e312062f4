// "график" on a scaled display (run with QT_SCALE_FACTOR set, offscreen or on X11, or with
// BISECTION_EXPECTED_RATIO where the system's DPI scales it, as under Wine): the plot is drawn at
// the screen's device pixels, not enlarged from 500 x 400. Averaged down to logical pixels it is
// the Linux build's picture (reference/function_plot.png) beyond the label boxes, each stroke is
// as wide as the rounded ratio, and the labels are not an enlargement of their logical cells.
// On a real window system the screen itself is read back.
#include <QScreen>
#include <QTest>
#include <cmath>
#include <vector>

#include "app/unit1.h"
#include "plot/function_plot.h"
#include "tests/support/main_window_suite.h"
#include "tests/support/text_cell.h"
#include "toolkit/application.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The reference's label boxes, where another font's glyphs may stand.
constexpr QSize kLabelBox{40, 24};
const QPoint kLabelCorners[] = {{100, 200}, {200, 200}, {300, 200}, {400, 200},
                                {245, 300}, {245, 200}, {245, 100}, {245, 0}};
const char* const kLabelTexts[] = {"-3", "-1", "1", "3", "-10", "0", "10", "20"};

// Averaged down, a logical pixel may differ from the reference by at most this much darkness
// (0 white, 1 black): a stroke of round(r) device pixels centred on a logical pixel r wide covers
// at least 60 % of it along each axis at r = 1.25, so a lone curve pixel keeps 36 % of its area
// and a neighbour takes at most 40 %. An enlarged picture passes this; the stroke widths and
// the labels below do not let it.
constexpr double kDarknessTolerance = 0.65;
// Over the whole picture the average difference stays far smaller.
constexpr double kMeanTolerance = 0.01;

double Ratio() {
    return Form1->devicePixelRatioF();
}
int Stroke() {
    return std::max(1, static_cast<int>(std::floor(Ratio() + 0.5)));
}
int Device(double logical) {
    return static_cast<int>(std::floor(logical * Ratio() + 0.5));
}

bool InLabelBox(int column, int row) {
    for (const QPoint corner : kLabelCorners)
        if (QRect(corner, kLabelBox).contains(column, row)) return true;
    return false;
}

// The share of device pixel [i, i + 1) that lies in logical pixel [c, c + 1) scaled by `ratio`.
double Overlap(int i, int c, double ratio) {
    const double from = std::max<double>(i, c * ratio);
    const double to = std::min<double>(i + 1, (c + 1) * ratio);
    return std::max(0.0, to - from);
}

// The darkness of each logical pixel of a width x height picture drawn at `ratio`: the area-
// weighted mean of the device pixels beneath it, 0 for white, 1 for black.
std::vector<double> AverageDown(const QImage& device, int width, int height, double ratio) {
    std::vector<double> darkness(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            double sum = 0;
            for (int y = static_cast<int>(row * ratio);
                 y < std::min(device.height(), static_cast<int>((row + 1) * ratio) + 1); ++y)
                for (int x = static_cast<int>(column * ratio);
                     x < std::min(device.width(), static_cast<int>((column + 1) * ratio) + 1); ++x)
                    sum += Overlap(x, column, ratio) * Overlap(y, row, ratio) *
                           (255 - qGray(device.pixel(x, y))) / 255.0;
            darkness[static_cast<std::size_t>(row) * width + column] = sum / (ratio * ratio);
        }
    return darkness;
}

// The length of the black run through device pixel `at`, stepping by `step`.
int BlackRun(const QImage& image, QPoint at, QPoint step) {
    if (image.pixel(at) != kBlack) return 0;
    int run = 1;
    for (QPoint p = at + step; image.valid(p) && image.pixel(p) == kBlack; p += step) ++run;
    for (QPoint p = at - step; image.valid(p) && image.pixel(p) == kBlack; p -= step) ++run;
    return run;
}

// The device pixel at the centre of logical pixel (column, row).
QPoint Centre(int column, int row) {
    return QPoint(static_cast<int>((column + 0.5) * Ratio()),
                  static_cast<int>((row + 0.5) * Ratio()));
}

}  // namespace

class PlotRatioTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void bitmapHasTheScreensDevicePixels();
    void screenShowsTheBitmapUnscaled();
    void averagedDownItIsTheReference();
    void strokesAreAsWideAsTheRoundedRatio_data();
    void strokesAreAsWideAsTheRoundedRatio();
    void labelsAreDrawnAtDeviceResolution();

  private:
    QImage bitmap_;
};

void PlotRatioTest::initTestCase() {
    const QString expected =
        qEnvironmentVariable("BISECTION_EXPECTED_RATIO", qEnvironmentVariable("QT_SCALE_FACTOR"));
    QVERIFY2(!expected.isEmpty(), "neither BISECTION_EXPECTED_RATIO nor QT_SCALE_FACTOR is set");
    QCOMPARE(Ratio(), expected.toDouble());
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    bitmap_ = Form1->Image1->Picture()->Image().convertToFormat(QImage::Format_RGB32);
}

void PlotRatioTest::bitmapHasTheScreensDevicePixels() {
    QCOMPARE(bitmap_.size(), QSize(Device(500), Device(400)));
    QCOMPARE(bitmap_.devicePixelRatio(), Ratio());
    for (int y = 0; y < bitmap_.height(); ++y)
        for (int x = 0; x < bitmap_.width(); ++x)
            QVERIFY(bitmap_.pixel(x, y) == kBlack || bitmap_.pixel(x, y) == kWhite);
}

// On X11 what the X server shows, read from its root window; offscreen the window's own
// rendering. Where half a device pixel places the control, Qt rounds it either way. The screen
// is read again until the bitmap is there, as the X server shows it once Qt has flushed it.
void PlotRatioTest::screenShowsTheBitmapUnscaled() {
    const bool onX11 = QGuiApplication::platformName() == "xcb";
    QImage shown;
    const auto bitmapShown = [&] {
        shown = (onX11 ? Form1->screen()->grabWindow(0) : Form1->grab())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        const QPointF place = QPointF(onX11 ? Form1->Image1->mapToGlobal(QPoint(0, 0))
                                            : Form1->Image1->mapTo(Form1, QPoint(0, 0))) *
                              Ratio();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint corner(static_cast<int>(place.x()) + dx,
                                    static_cast<int>(place.y()) + dy);
                if (shown.copy(QRect(corner, bitmap_.size())) == bitmap_) return true;
            }
        return false;
    };
    if (QTest::qWaitFor(bitmapShown, 10000)) return;
    shown.save("plot_ratio.shown.png");
    QFAIL("the bitmap is nowhere near Image1's place; saved plot_ratio.shown.png");
}

void PlotRatioTest::averagedDownItIsTheReference() {
    const QImage reference =
        QImage(":/reference/function_plot.png").convertToFormat(QImage::Format_RGB32);
    const std::vector<double> darkness = AverageDown(bitmap_, 500, 400, Ratio());
    double worst = 0, total = 0;
    int counted = 0;
    for (int row = 0; row < 400; ++row)
        for (int column = 0; column < 500; ++column) {
            if (InLabelBox(column, row)) continue;
            const double expected = reference.pixel(column, row) == kBlack ? 1 : 0;
            const double difference =
                std::abs(darkness[static_cast<std::size_t>(row) * 500 + column] - expected);
            QVERIFY2(difference <= kDarknessTolerance,
                     qPrintable(QString("logical pixel (%1, %2) is off by %3")
                                    .arg(column)
                                    .arg(row)
                                    .arg(difference)));
            worst = std::max(worst, difference);
            total += difference;
            ++counted;
        }
    qInfo("largest difference %.3f, mean %.5f", worst, total / counted);
    QVERIFY(total / counted <= kMeanTolerance);
}

void PlotRatioTest::strokesAreAsWideAsTheRoundedRatio_data() {
    // A logical pixel on each stroke, away from the curve and the labels, and the direction
    // across it.
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QPoint>("across");
    QTest::newRow("frame, left") << QPoint(0, 150) << QPoint(1, 0);
    QTest::newRow("frame, right") << QPoint(499, 150) << QPoint(1, 0);
    QTest::newRow("frame, top") << QPoint(150, 0) << QPoint(0, 1);
    QTest::newRow("frame, bottom") << QPoint(450, 399) << QPoint(0, 1);
    QTest::newRow("horizontal axis") << QPoint(30, 200) << QPoint(0, 1);
    QTest::newRow("horizontal axis, right") << QPoint(470, 200) << QPoint(0, 1);
    QTest::newRow("vertical axis") << QPoint(250, 30) << QPoint(1, 0);
    QTest::newRow("vertical axis, low") << QPoint(250, 370) << QPoint(1, 0);
    QTest::newRow("tick at column 100") << QPoint(100, 193) << QPoint(1, 0);
    QTest::newRow("tick at column 400") << QPoint(400, 195) << QPoint(1, 0);
}

void PlotRatioTest::strokesAreAsWideAsTheRoundedRatio() {
    QFETCH(QPoint, pixel);
    QFETCH(QPoint, across);
    QCOMPARE(BlackRun(bitmap_, Centre(pixel.x(), pixel.y()), across), Stroke());
}

// Each label's cell, drawn at the ratio, is not its logical cell enlarged: the glyphs have the
// device resolution's own outlines.
void PlotRatioTest::labelsAreDrawnAtDeviceResolution() {
    for (std::size_t i = 0; i < std::size(kLabelCorners); ++i) {
        const QSize cell = TextCell(kLabelTexts[i]);
        QImage logical(cell, QImage::Format_RGB32);
        TCanvas(logical, [] {}).TextOut(0, 0, kLabelTexts[i]);
        const QRect deviceCell(QPoint(Device(kLabelCorners[i].x()), Device(kLabelCorners[i].y())),
                               QPoint(Device(kLabelCorners[i].x() + cell.width()) - 1,
                                      Device(kLabelCorners[i].y() + cell.height()) - 1));
        const QImage drawn = bitmap_.copy(deviceCell);
        const QImage enlarged =
            logical.scaled(deviceCell.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QVERIFY2(drawn != enlarged, kLabelTexts[i]);
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) ink += drawn.pixel(x, y) == kBlack;
        QVERIFY2(ink > 0, kLabelTexts[i]);
    }
}

int main(int argc, char** argv) {
    return RunOnMainWindow<PlotRatioTest>(argc, argv);
}

#include "plot_ratio_test.moc"
