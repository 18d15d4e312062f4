// The plot of f(x) = x^3 - cos x, checked pixel by pixel on its 500 x 400 bitmap.

#include "plot/function_plot.h"

#include <QCryptographicHash>
#include <QFontMetrics>
#include <QPainter>
#include <QtTest>
#include <cstdint>
#include <vector>

#include "solver/bit_cast.h"
#include "tests/support/text_cell.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

struct Label {
    int x;
    int y;
    const char* text;
};

// The labels that land on the surface; the fifth horizontal one, at column 500, does not.
const Label kLabels[] = {{100, 200, "-3"},  {200, 200, "-1"}, {300, 200, "1"},  {400, 200, "3"},
                         {245, 300, "-10"}, {245, 200, "0"},  {245, 100, "10"}, {245, 0, "20"}};

// QCOMPARE on doubles is fuzzy; these must match to the last bit.
#define COMPARE_EXACTLY(actual, expected) \
    QVERIFY2(                             \
        (actual) == (expected),           \
        qPrintable(QString("%1 is not %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)))

// Boxes around the labels, large enough for any platform's font, where the glyphs may differ;
// the reference picture shows them grey.
constexpr QSize kLabelBox{40, 24};
constexpr QRgb kGrey = 0xFF808080;

QSize CellSize(const char* text) {
    return TextCell(text);
}

// A label's cell, written here with the font's own metrics, not with the canvas under test: its
// text in black on white, on the baseline one ascent below the top.
QImage LabelCell(const char* text) {
    QImage cell(CellSize(text), QImage::Format_RGB32);
    cell.fill(kWhite);
    QPainter painter(&cell);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    painter.setFont(CanvasTextFont());
    painter.setPen(QColor::fromRgb(kBlack));
    painter.drawText(0, QFontMetrics(CanvasTextFont()).ascent(), QString::fromUtf8(text));
    return cell;
}

// Where `actual` differs from `expected` (of the same size): how many pixels, the rectangle
// around them and the first of them; empty where they agree.
QString Differences(const QImage& actual, const QImage& expected) {
    int count = 0;
    QRect around;
    QPoint first;
    for (int row = 0; row < actual.height(); ++row)
        for (int column = 0; column < actual.width(); ++column)
            if (actual.pixel(column, row) != expected.pixel(column, row)) {
                if (count++ == 0) first = QPoint(column, row);
                around |= QRect(column, row, 1, 1);
            }
    if (count == 0) return {};
    return QString(
               "%1 pixels differ within columns %2..%3, rows %4..%5; the first at (%6, %7) "
               "is #%8, not #%9")
        .arg(count)
        .arg(around.left())
        .arg(around.right())
        .arg(around.top())
        .arg(around.bottom())
        .arg(first.x())
        .arg(first.y())
        .arg(actual.pixel(first) & 0xFFFFFF, 6, 16, QChar('0'))
        .arg(expected.pixel(first) & 0xFFFFFF, 6, 16, QChar('0'));
}

}  // namespace

class FunctionPlotTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();

    void sixThousandAndOneSamplesByRepeatedSteps();
    void curvePixelRoundsEachProductToNearestEven_data();
    void curvePixelRoundsEachProductToNearestEven();
    void tickLabelsAreWholeNumbers();

    void frameSurroundsTheSurface();
    void axesRunOnRow200AndColumn250();
    void ticksStayBlackAboveTheirLabels();
    void labelCellsHideWhatLiesBeneath();
    void curveFollowsTheFunction_data();
    void curveFollowsTheFunction();
    void curveCrossesTheAxisAtTheRoot();
    void lastValuesAreLeftInTheVariables();
    void redrawingGivesTheSamePicture();
    void samplesAreTheReferenceToTheLastBit();
    void pictureBeyondTheLabelsIsTheReference();

  private:
    bool InLabelCell(int column, int row) const;
    QImage surface_{500, 400, QImage::Format_RGB32};
    double X_ = 0, Y_ = 0;
    int N_ = 0;
};

void FunctionPlotTest::initTestCase() {
    surface_.fill(Qt::gray);
    TCanvas canvas(surface_, [] {});
    DrawFunctionPlot(canvas, X_, Y_, N_);
}

bool FunctionPlotTest::InLabelCell(int column, int row) const {
    for (const Label& label : kLabels)
        if (QRect(QPoint(label.x, label.y), CellSize(label.text)).contains(column, row))
            return true;
    return false;
}

void FunctionPlotTest::sixThousandAndOneSamplesByRepeatedSteps() {
    std::vector<double> xs, ys;
    double X = 0, Y = 0;
    SampleModelFunction(X, Y, [&](double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    });
    QCOMPARE(xs.size(), std::size_t{6001});
    COMPARE_EXACTLY(xs.front(), -2.999);
    COMPARE_EXACTLY(xs[5999], 2.9999999999995612);
    COMPARE_EXACTLY(xs.back(), 3.0009999999995611);
    COMPARE_EXACTLY(xs[2999],
                    -2.1940090720582898e-13);  // x = 0 missed; a double step misses it elsewhere
    COMPARE_EXACTLY(X, xs.back());
    // f at the first and last sample, worked out in high precision and rounded to binary64:
    // each y belongs to the x stepped to just before it.
    COMPARE_EXACTLY(ys.front(), -25.983158117380306);
    COMPARE_EXACTLY(ys.back(), 28.01714212257686);
}

void FunctionPlotTest::curvePixelRoundsEachProductToNearestEven_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("origin") << 0.0 << 0.0 << 250 << 200;
    QTest::newRow("halfway goes to even") << 0.25 << 0.75 << 262 << 192;
    QTest::newRow("halfway goes to even, other way") << 0.75 << 0.25 << 288 << 198;
    QTest::newRow("negative halfway") << -0.25 << -0.75 << 238 << 208;
    // The doubles 0.01 and 0.05 lie a little above those decimals; in double, 50·0.01 would
    // round to 0.5 and then to 0.
    QTest::newRow("long double product just beyond halfway") << 0.01 << 0.05 << 251 << 199;
    QTest::newRow("negative, just beyond halfway") << -0.01 << -0.05 << 249 << 201;
    QTest::newRow("off the surface") << -3.0 << -26.0 << 100 << 460;
}

void FunctionPlotTest::curvePixelRoundsEachProductToNearestEven() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, column);
    QFETCH(int, row);
    QCOMPARE(CurvePixel(x, y), (PlotPixel{column, row}));
}

void FunctionPlotTest::tickLabelsAreWholeNumbers() {
    QStringList horizontal, vertical;
    for (int n = 100; n <= 500; n += 100) horizontal << HorizontalTickLabel(n).c_str();
    for (int row = 300; row >= 0; row -= 100) vertical << VerticalTickLabel(row).c_str();
    QCOMPARE(horizontal, QStringList({"-3", "-1", "1", "3", "5"}));
    QCOMPARE(vertical, QStringList({"-10", "0", "10", "20"}));
}

void FunctionPlotTest::frameSurroundsTheSurface() {
    for (int column = 0; column < 500; ++column) {
        if (!InLabelCell(column, 0)) QCOMPARE(surface_.pixel(column, 0), kBlack);
        QCOMPARE(surface_.pixel(column, 399), kBlack);
    }
    for (int row = 0; row < 400; ++row) {
        QCOMPARE(surface_.pixel(0, row), kBlack);
        QCOMPARE(surface_.pixel(499, row), kBlack);
    }
    // Nothing of what the surface held before survives.
    for (int row = 0; row < 400; ++row)
        for (int column = 0; column < 500; ++column)
            QVERIFY(surface_.pixel(column, row) == kBlack || surface_.pixel(column, row) == kWhite);
}

void FunctionPlotTest::axesRunOnRow200AndColumn250() {
    for (int column = 0; column < 500; ++column)
        if (!InLabelCell(column, 200)) QCOMPARE(surface_.pixel(column, 200), kBlack);
    for (int row = 0; row < 400; ++row)
        if (!InLabelCell(250, row)) QCOMPARE(surface_.pixel(250, row), kBlack);
    // One pixel off either axis, away from curve and labels, is white.
    QCOMPARE(surface_.pixel(30, 199), kWhite);
    QCOMPARE(surface_.pixel(249, 30), kWhite);
}

void FunctionPlotTest::ticksStayBlackAboveTheirLabels() {
    for (int n = 100; n <= 400; n += 100) {
        for (int row = 190; row < 200; ++row) QCOMPARE(surface_.pixel(n, row), kBlack);
        QCOMPARE(surface_.pixel(n, 189), kWhite);
        QCOMPARE(surface_.pixel(n - 1, 195), kWhite);
    }
    for (int row = 100; row <= 300; row += 100)  // the tick on row 0 is the frame's
    {
        for (int column = 245; column < 255; ++column)
            if (!InLabelCell(column, row)) QCOMPARE(surface_.pixel(column, row), kBlack);
        if (row != 200) QCOMPARE(surface_.pixel(244, row), kWhite);
    }
}

void FunctionPlotTest::labelCellsHideWhatLiesBeneath() {
    // Each cell holds exactly its text on white: no tick, axis, frame or curve shows through.
    for (const Label& label : kLabels) {
        const QImage expected = LabelCell(label.text);
        const QString differences =
            Differences(surface_.copy(QRect(QPoint(label.x, label.y), expected.size())), expected);
        QVERIFY2(differences.isEmpty(), qPrintable(QString("%1: %2").arg(label.text, differences)));
    }
}

void FunctionPlotTest::curveFollowsTheFunction_data() {
    // By hand from f: e.g. f(-2) = -8 - cos 2 = -7.58 -> row 200 + 76.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("black");
    QTest::newRow("x=-2.5, y=-14.82") << 125 << 348 << true;
    QTest::newRow("x=-2, y=-7.58") << 150 << 276 << true;
    QTest::newRow("x=-2, above the curve") << 150 << 270 << false;
    QTest::newRow("x=-0.5, y=-1.00") << 225 << 210 << true;
    QTest::newRow("x=2, y=8.42") << 350 << 116 << true;
    QTest::newRow("x=2, below the curve") << 350 << 120 << false;
    QTest::newRow("x=2.6, y=18.43") << 380 << 16 << true;
    QTest::newRow("x=-2.7, y=-18.78, near the bottom") << 115 << 388 << true;
}

void FunctionPlotTest::curveFollowsTheFunction() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, black);
    QCOMPARE(surface_.pixel(column, row), black ? kBlack : kWhite);
}

void FunctionPlotTest::curveCrossesTheAxisAtTheRoot() {
    // The root 0.8655 falls on column 293: all its samples lie on row 200, the curve comes up
    // from row 201 at column 292 and goes on to row 199 at column 294.
    QCOMPARE(surface_.pixel(292, 201), kBlack);
    QCOMPARE(surface_.pixel(293, 201), kWhite);
    QCOMPARE(surface_.pixel(293, 199), kWhite);
    QCOMPARE(surface_.pixel(294, 199), kBlack);
    QCOMPARE(surface_.pixel(294, 201), kWhite);
}

void FunctionPlotTest::lastValuesAreLeftInTheVariables() {
    COMPARE_EXACTLY(X_, 3.0009999999995611);
    COMPARE_EXACTLY(Y_, 28.01714212257686);  // f(X_), worked out in high precision
    QCOMPARE(N_, 400);
}

void FunctionPlotTest::redrawingGivesTheSamePicture() {
    QImage again = surface_.copy();
    double X = 1, Y = 2;
    int N = 3;
    TCanvas canvas(again, [] {});
    canvas.Pen.Color = 0x00FF00;
    canvas.Brush.Color = 0x0000FF;
    canvas.Rectangle(10, 10, 490, 390);
    canvas.MoveTo(17, 33);
    DrawFunctionPlot(canvas, X, Y, N);
    QVERIFY(again == surface_);
}

// Another C library's cosine (on Windows the x87 fcos) may differ in the last bits of the
// extended value; the samples stored as binary64 must still be those of the Linux build.
void FunctionPlotTest::samplesAreTheReferenceToTheLastBit() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    double X = 0, Y = 0;
    SampleModelFunction(X, Y, [&hash](double x, double y) {
        for (const std::uint64_t bits : {BitCast<std::uint64_t>(x), BitCast<std::uint64_t>(y)})
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&bits), sizeof bits));
    });
    QCOMPARE(hash.result().toHex(),
             QByteArray("7bc7e183725bc2bef884c11c9a3ad2a2582f8a4a0ec5333226fc14c18ca192c8"));
}

// Pixel for pixel the picture of the Linux build (reference/function_plot.png), but for the
// label boxes. On a difference the report says where, and the picture drawn here is saved.
void FunctionPlotTest::pictureBeyondTheLabelsIsTheReference() {
    for (const Label& label : kLabels) {
        const QSize cell = CellSize(label.text);
        QVERIFY2(cell.width() <= kLabelBox.width() && cell.height() <= kLabelBox.height(),
                 label.text);
    }
    QImage actual = surface_.copy();
    QPainter painter(&actual);
    for (const Label& label : kLabels)
        painter.fillRect(QRect(QPoint(label.x, label.y), kLabelBox), QColor::fromRgb(kGrey));
    painter.end();
    const QImage reference =
        QImage(":/reference/function_plot.png").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(reference.size(), actual.size());
    const QString differences = Differences(actual, reference);
    if (!differences.isEmpty()) {
        actual.save("function_plot.actual.png");
        QFAIL(qPrintable(differences + "; saved function_plot.actual.png"));
    }
}

QTEST_MAIN(FunctionPlotTest)
#include "function_plot_test.moc"
