// The canvas's pixel rules and the picture control that shows its bitmap.

#include "toolkit/canvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include "tests/support/text_cell.h"
#include "toolkit/image.h"

namespace {

// Three equal bytes mean the same grey in TColor's byte order, with red lowest, and in QRgb's, so
// a surface filled with qRgb(128, 128, 128) and this constant compare equal without conversion.
constexpr TColor kGrey = 0x808080;

// A small surface as rows of text: '#' black, '.' white, '-' grey (untouched), '?' other.
QString Art(const QImage& image) {
    // Pixels are read by their position in the image itself, so on a surface with a device pixel
    // ratio each character is one device pixel. Rows run from the top and are joined by '/': a 3 x
    // 2 surface reads like ".--/--#".
    QStringList rows;
    for (int row = 0; row < image.height(); ++row) {
        QString line;
        for (int column = 0; column < image.width(); ++column) {
            const QRgb rgb = image.pixel(column, row);
            line += rgb == qRgb(0, 0, 0)         ? '#'
                    : rgb == qRgb(255, 255, 255) ? '.'
                    : rgb == qRgb(128, 128, 128) ? '-'
                                                 : '?';
        }
        rows << line;
    }
    return rows.join('/');
}

// The fill is neither black nor white, the colours the canvas draws with here by default, so Art
// can tell a pixel drawn white from one left alone.
QImage GreySurface(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    return image;
}

}  // namespace

// Each test makes its own surface or control and draws through a canvas that works directly on
// that image, so the tests depend on no order. The application's font is the one shared setting
// changed here, and the test that changes it puts it back.
class CanvasTest : public QObject {
    Q_OBJECT
  private slots:
    void rectangleCoversEndExclusiveRangeWithOutline_data();
    void rectangleCoversEndExclusiveRangeWithOutline();
    void lineExcludesItsEndPointAndIsClipped_data();
    void lineExcludesItsEndPointAndIsClipped();
    void pixelsOutsideAreIgnoredSilently();
    void textCellIsFilledWithBrushAndGlyphsAreBlack();
    void everyDrawingOperationReportsAChange();
    void textWithoutDrawingContextRaises();
    void textFollowsTheApplicationsFont();
    void drawingScopeDrawsWhatSeparateOperationsDraw();
    void drawingScopeLeavesEarlierCopiesAlone();

    void imageHasNoBitmapUntilCanvasIsAskedFor();
    void imagePaintsNothingBeforeAndItsBitmapAfter();
    void imageRepaintsOnlyAfterControlReturnsToTheLoop();
    void drawsAtTheSurfacesDevicePixels_data();
    void drawsAtTheSurfacesDevicePixels();
    void bitmapAtAnotherRatioIsDrawnAnew();
    void scaledDisplayShowsTheBitmapAtItsPixels();
};

void CanvasTest::rectangleCoversEndExclusiveRangeWithOutline_data() {
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    QTest::addColumn<QString>("art");
    // Surface 5 x 4.
    QTest::newRow("inside") << 1 << 0 << 4 << 3 << "-###-/-#.#-/-###-/-----";
    // With x2 - x1 = 1 the left and right edges are both column 2, so no interior is left for the
    // brush.
    QTest::newRow("one column is all outline") << 2 << 0 << 3 << 4 << "--#--/--#--/--#--/--#--";
    // The range is columns and rows -2 to 2: only the right edge at column 2 and the bottom edge
    // at row 2 are on the surface, and the 2 x 2 corner they enclose is brushed white.
    QTest::newRow("outline beyond the edge stays off")
        << -2 << -2 << 3 << 3 << "..#--/..#--/###--/-----";
    QTest::newRow("empty draws nothing") << 3 << 1 << 3 << 4 << "-----/-----/-----/-----";
}

void CanvasTest::rectangleCoversEndExclusiveRangeWithOutline() {
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    QFETCH(QString, art);
    QImage surface = GreySurface(5, 4);
    TCanvas canvas(surface, [] {});
    // The pen is put beyond the 5 x 4 surface, at a place that is no corner of any rectangle in
    // the rows, so a Rectangle that moved it would be noticed below.
    canvas.MoveTo(7, 9);
    canvas.Rectangle(x1, y1, x2, y2);
    QCOMPARE(Art(surface), art);
    QCOMPARE(canvas.PenPos(), QPoint(7, 9));
}

void CanvasTest::lineExcludesItsEndPointAndIsClipped_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("art");
    // Surface 5 x 4.
    QTest::newRow("horizontal") << QPoint(0, 1) << QPoint(4, 1) << "-----/####-/-----/-----";
    // Drawn from row 3 up to row 0, the line leaves out row 0: the pixel omitted is the one at the
    // end given to LineTo, not the lower or the right one.
    QTest::newRow("vertical upwards") << QPoint(2, 3) << QPoint(2, 0) << "-----/--#--/--#--/--#--";
    // Row 1 is reached by column 3, so column 1 is at height 1/3 and rounds to row 0, and column 2
    // is at 2/3 and rounds to row 1. Column 3 is the excluded end.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(3, 1) << "##---/--#--/-----/-----";
    // The same slope backwards passes through the same pixels in between, but now (3, 1) is drawn
    // and (0, 0) is left out.
    QTest::newRow("shallow reversed") << QPoint(3, 1) << QPoint(0, 0) << "-#---/--##-/-----/-----";
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(1, 3) << "#----/#----/-#---/-----";
    QTest::newRow("to itself") << QPoint(1, 1) << QPoint(1, 1) << "-----/-----/-----/-----";
    QTest::newRow("through the surface")
        << QPoint(-3, 2) << QPoint(9, 2) << "-----/-----/#####/-----";
    QTest::newRow("wholly outside")
        << QPoint(250, 0) << QPoint(250, 500) << "-----/-----/-----/-----";
}

void CanvasTest::lineExcludesItsEndPointAndIsClipped() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, art);
    QImage surface = GreySurface(5, 4);
    TCanvas canvas(surface, [] {});
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    QCOMPARE(Art(surface), art);
    // The pen stops at the end point although that pixel was not drawn and may lie outside the
    // surface. A following LineTo starts there and draws it, which joins the segments of a
    // polyline.
    QCOMPARE(canvas.PenPos(), to);
}

void CanvasTest::pixelsOutsideAreIgnoredSilently() {
    // QImage warns when a pixel outside it is read or set, so turning any warning into a failure
    // shows whether the canvas checks the coordinates before it touches the image.
    QTest::failOnWarning(QRegularExpression(".*"));
    QImage surface = GreySurface(3, 2);
    TCanvas canvas(surface, [] {});
    canvas.Pixels(2, 1) = clBlack;
    canvas.Pixels(0, 0) = clWhite;
    // One point beyond each edge of the 3 x 2 surface: left, right, below and above.
    for (const QPoint outside : {QPoint(-1, 0), QPoint(3, 0), QPoint(0, 2), QPoint(0, -1)})
        canvas.Pixels(outside.x(), outside.y()) = clWhite;
    QCOMPARE(Art(surface), QString(".--/--#"));
    QCOMPARE(TColor(canvas.Pixels(2, 1)), clBlack);
    QCOMPARE(TColor(canvas.Pixels(1, 1)), kGrey);
    canvas.Pixels(1, 1) = 0x0000FF;  // red in the lowest byte
    QCOMPARE(surface.pixel(1, 1), qRgb(255, 0, 0));
}

void CanvasTest::textCellIsFilledWithBrushAndGlyphsAreBlack() {
    QImage surface(60, 40, QImage::Format_RGB32);
    surface.fill(Qt::white);
    TCanvas canvas(surface, [] {});
    // Grey text background on a white surface keeps three things apart: white is outside the cell,
    // grey is the cell's brush and black is a glyph.
    canvas.Brush.Color = kGrey;
    canvas.TextOut(5, 3, "-10");
    const QSize cell = TextCell("-10");
    // Guards the measurement itself: a TextCell of constant or zero size would make the checks
    // that follow prove little.
    QVERIFY(cell.width() > TextCell("0").width());
    QVERIFY(cell.height() > 0);
    // TextOut moves the pen right by the cell's width and leaves it at the text's top, so a next
    // text can continue from PenPos.
    QCOMPARE(canvas.PenPos(), QPoint(5 + cell.width(), 3));

    const QRect cellRect(QPoint(5, 3), cell);
    int black = 0;
    for (int row = 0; row < surface.height(); ++row) {
        for (int column = 0; column < surface.width(); ++column) {
            const QRgb rgb = surface.pixel(column, row);
            if (!cellRect.contains(column, row)) {
                QCOMPARE(rgb, qRgb(255, 255, 255));
            } else if (rgb == qRgb(0, 0, 0)) {
                ++black;
            } else {
                QCOMPARE(rgb, qRgb(128, 128, 128));  // brush, never a blend
            }
        }
    }
    // The loop would also accept a cell filled with brush alone, so some ink has to be seen.
    QVERIFY(black > 0);
}

void CanvasTest::everyDrawingOperationReportsAChange() {
    QImage surface = GreySurface(5, 4);
    int changes = 0;
    TCanvas canvas(surface, [&changes] { ++changes; });
    // Choosing colours and moving the pen change no pixel, so they must not call back.
    canvas.Pen.Color = clWhite;
    canvas.Brush.Color = clBlack;
    canvas.MoveTo(1, 1);
    QCOMPARE(changes, 0);
    canvas.LineTo(3, 1);
    canvas.Rectangle(0, 0, 2, 2);
    canvas.Pixels(4, 3) = clBlack;
    // This pixel is off the 5 x 4 surface and changes nothing, yet it is counted: the five reports
    // below are the line, the rectangle, both pixels and the text.
    canvas.Pixels(40, 30) = clBlack;
    canvas.TextOut(0, 0, "1");
    QCOMPARE(changes, 5);
}

void CanvasTest::textWithoutDrawingContextRaises() {
    // A null image gives QPainter nothing to paint on, which is how the canvas comes to have no
    // drawing context.
    QImage nothing;
    TCanvas canvas(nothing, [] {});
    // Qt's own warning is expected as well as silenced: the test also fails if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QPainter::begin.*"));
    try {
        canvas.TextOut(0, 0, "1");
        QFAIL("no error raised");
    } catch (const Exception& error) {
        QVERIFY(dynamic_cast<const ECanvasError*>(&error) != nullptr);
        QCOMPARE(QString(error.what()), QString("Canvas does not allow drawing"));
    }
}

void CanvasTest::textFollowsTheApplicationsFont() {
    QImage surface = GreySurface(120, 60);
    TCanvas canvas(surface, [] {});
    canvas.TextOut(0, 0, "10");
    const int small = canvas.PenPos().x();
    const QFont original = QGuiApplication::font();
    // QCOMPARE and QVERIFY return from the function when they fail. The guard restores the font on
    // those paths too, so the large font cannot leak into later tests.
    const auto restore = qScopeGuard([&original] { QGuiApplication::setFont(original); });
    QFont large = original;
    large.setPixelSize(40);
    QGuiApplication::setFont(large);
    // The same text again, now in the large font: its cell is measured anew and filled.
    canvas.TextOut(0, 0, "10");
    QCOMPARE(canvas.PenPos().x(), TextCell("10").width());
    QVERIFY(canvas.PenPos().x() > small);
    // The bottom left pixel of the large cell was grey unless the second TextOut filled the cell
    // to its new height. A cell size remembered from the first call would leave it so.
    QCOMPARE(surface.pixel(0, TextCell("10").height() - 1), qRgb(255, 255, 255));
}

namespace {
// Every kind of operation, some beyond the edges, text over lines, a nested scope.
int DrawMixture(TCanvas& canvas) {
    canvas.Brush.Color = kGrey;
    canvas.Rectangle(-3, 2, 30, 14);
    canvas.MoveTo(-5, 20);
    canvas.LineTo(60, 1);
    canvas.Pixels(39, 0) = 0x0000FF;
    // Column 40 is the first one past a surface 40 wide, while column 39 above is the last one on
    // it.
    canvas.Pixels(40, 0) = clBlack;
    canvas.TextOut(2, 4, "-10");
    {
        // When the caller already holds a scope this one is nested, and its end must not close the
        // outer one: the text and the pixel after it still have to be drawn.
        const TCanvas::TDrawing inner(canvas);
        canvas.TextOut(canvas.PenPos().x(), 4, "25");
    }
    canvas.Brush.Color = clWhite;
    canvas.TextOut(34, 20, "3");
    // This pixel lies within the cell of "-10", which starts at (2, 4), so it stays white only if
    // operations reach the image in the order they were made.
    canvas.Pixels(3, 5) = clWhite;
    return canvas.PenPos().x();
}
}  // namespace

void CanvasTest::drawingScopeDrawsWhatSeparateOperationsDraw() {
    QImage separate = GreySurface(40, 30);
    int separateChanges = 0;
    TCanvas separateCanvas(separate, [&separateChanges] { ++separateChanges; });
    const int separateEnd = DrawMixture(separateCanvas);

    QImage scoped = GreySurface(40, 30);
    int scopedChanges = 0;
    TCanvas scopedCanvas(scoped, [&scopedChanges] { ++scopedChanges; });
    int scopedEnd = 0;
    {
        const TCanvas::TDrawing drawing(scopedCanvas);
        scopedEnd = DrawMixture(scopedCanvas);
        // DrawMixture makes eight operations: one rectangle, one line, three pixels and three
        // texts. Opening and closing the inner scope adds none.
        QCOMPARE(scopedChanges, 8);  // reported one by one, not when the scope closes
    }
    QVERIFY(scoped == separate);
    QCOMPARE(scopedChanges, separateChanges);
    QCOMPARE(scopedEnd, separateEnd);
    // After the scope the canvas draws on as before.
    scopedCanvas.Pixels(0, 29) = clBlack;
    QCOMPARE(scoped.pixel(0, 29), qRgb(0, 0, 0));
}

void CanvasTest::drawingScopeLeavesEarlierCopiesAlone() {
    QImage surface = GreySurface(5, 4);
    // QImage copies share their pixels until one is modified through QImage. A scope that kept
    // writing to the shared memory without detaching first would change this copy as well.
    const QImage before = surface;  // shares the pixels until one of them changes
    TCanvas canvas(surface, [] {});
    {
        const TCanvas::TDrawing drawing(canvas);
        canvas.Pixels(1, 1) = clBlack;
        canvas.TextOut(0, 0, "1");
    }
    QCOMPARE(Art(before), QString("-----/-----/-----/-----"));
    QVERIFY(surface != before);
}

void CanvasTest::imageHasNoBitmapUntilCanvasIsAskedFor() {
    TImage image;
    image.resize(30, 20);
    QVERIFY(image.Picture() == nullptr);
    TCanvas& canvas = image.Canvas();
    QVERIFY(image.Picture() != nullptr);
    QCOMPARE(image.Picture()->Image().size(), QSize(30, 20));
    QCOMPARE(image.Picture()->Image().format(), QImage::Format_RGB32);
    image.resize(50, 50);
    // The addresses are compared: resizing the control neither replaces the canvas nor resizes the
    // bitmap, so references held by callers stay valid and the drawing is kept.
    QCOMPARE(&image.Canvas(), &canvas);
    QCOMPARE(image.Picture()->Image().size(), QSize(30, 20));
}

void CanvasTest::imagePaintsNothingBeforeAndItsBitmapAfter() {
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    window.resize(40, 30);
    auto* image = new TImage(&window);
    // The control covers columns 5 to 16 and rows 4 to 13 of the window. The pixels checked before
    // drawing are its first and last corners, and those checked afterwards lie just outside them.
    image->setGeometry(5, 4, 12, 10);

    const QImage before = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(before.pixel(5, 4), qRgb(0, 128, 0));
    QCOMPARE(before.pixel(16, 13), qRgb(0, 128, 0));

    TCanvas& canvas = image->Canvas();
    canvas.Rectangle(0, 0, 12, 10);
    canvas.Pixels(3, 2) = 0xFF0000;
    const QImage after = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(after.copy(5, 4, 12, 10), image->Picture()->Image());
    QCOMPARE(after.pixel(4, 4), qRgb(0, 128, 0));
    QCOMPARE(after.pixel(17, 14), qRgb(0, 128, 0));
}

namespace {
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false lets the event go on to the control, which then really paints. Returning
        // true would swallow it.
        return false;
    }
};
}  // namespace

void CanvasTest::imageRepaintsOnlyAfterControlReturnsToTheLoop() {
    TImage image;
    image.resize(20, 20);
    PaintCounter counter;
    image.installEventFilter(&counter);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QTRY_VERIFY(counter.paints > 0);
    // Whatever showing left to repaint (the window's activation, say) is painted now, so no
    // later paint stands in for the one the drawing asks for.
    image.repaint();
    counter.paints = 0;

    TCanvas& canvas = image.Canvas();
    // The hundred pixels fill rows 0 to 4 of the 20 wide control and the text starts in row 5.
    // These 101 changes must not paint at once, since no event is processed before the next check.
    for (int i = 0; i < 100; ++i) canvas.Pixels(i % 20, i / 20) = clBlack;
    canvas.TextOut(0, 5, "1");
    QCOMPARE(counter.paints, 0);
    // QTRY_COMPARE runs the event loop while it waits, and the pending update requests arrive
    // there merged into one paint.
    QTRY_COMPARE(counter.paints, 1);

    // Drawn on again after that repaint, it is shown again, and the screen has it.
    canvas.Pixels(19, 19) = clBlack;
    QTRY_COMPARE(counter.paints, 2);
    QCOMPARE(image.grab().toImage().pixel(19, 19), qRgb(0, 0, 0));
}

namespace {
QImage GreySurface(int width, int height, qreal ratio) {
    // The size is given in logical pixels and DeviceEdge turns it into device pixels: 6 x 4
    // becomes 9 x 6 at 1.5, and 8 x 5 at 1.25, where 7.5 is rounded up. Setting the ratio
    // afterwards only labels the image and leaves its pixels as they are.
    QImage image = GreySurface(static_cast<int>(DeviceEdge(width, ratio)),
                               static_cast<int>(DeviceEdge(height, ratio)));
    image.setDevicePixelRatio(ratio);
    return image;
}
}  // namespace

// At a ratio r each logical pixel covers device pixels round(c r) .. round((c + 1) r) - 1; a
// pixel or the width of a line is round(r) device pixels centred on it, a line runs over whole
// logical pixels along its way, and a rectangle's outline lies inside its edges.
void CanvasTest::drawsAtTheSurfacesDevicePixels_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("art");
    // Surface 6 x 4 logical pixels: 9 x 6 device pixels at 1.5, 12 x 8 at 2.
    QTest::newRow("1.5, pixel (1, 0)") << 1.5 << "pixel 1 0"
                                       << "-##------/-##------/---------/---------/---------/"
                                          "---------";
    QTest::newRow("1.5, pixel (5, 3)") << 1.5 << "pixel 5 3"
                                       << "---------/---------/---------/---------/-------##/"
                                          "-------##";
    QTest::newRow("1.5, line along row 1")
        << 1.5 << "line 0 1 4 1"
        << "---------/######---/######---/---------/---------/---------";
    QTest::newRow("1.5, line down column 3")
        << 1.5 << "line 3 0 3 4"
        << "----##---/----##---/----##---/----##---/----##---/----##---";
    QTest::newRow("1.5, frame") << 1.5 << "rectangle 0 0 6 4"
                                << "#########/#########/##.....##/##.....##/#########/#########";
    QTest::newRow("2, pixel (1, 0)")
        << 2.0 << "pixel 1 0"
        << "--##--------/--##--------/------------/------------/------------/------------/"
           "------------/------------";
    // 8 x 5 device pixels: logical column 1 is two device columns wide, the stroke one.
    QTest::newRow("1.25, line along row 1, no gaps")
        << 1.25 << "line 0 1 6 1"
        << "--------/########/--------/--------/--------";
}

void CanvasTest::drawsAtTheSurfacesDevicePixels() {
    QFETCH(qreal, ratio);
    QFETCH(QString, operation);
    QFETCH(QString, art);
    QImage surface = GreySurface(6, 4, ratio);
    TCanvas canvas(surface, [] {});
    // The canvas is addressed in logical pixels. At 1.25 the 8 device columns amount to 6.4
    // logical ones, and the size still has to come out as 6.
    QCOMPARE(canvas.Size(), QSize(6, 4));
    const QStringList words = operation.split(' ');
    const auto at = [&words](int i) { return words[i].toInt(); };
    if (words[0] == "pixel") {
        canvas.Pixels(at(1), at(2)) = clBlack;
        QCOMPARE(TColor(canvas.Pixels(at(1), at(2))), clBlack);
    } else if (words[0] == "line") {
        canvas.MoveTo(at(1), at(2));
        canvas.LineTo(at(3), at(4));
    } else {
        canvas.Rectangle(at(1), at(2), at(3), at(4));
    }
    QCOMPARE(Art(surface), art);
}

// Moved to another screen, a bitmap is made anew at its ratio and what was drawn is drawn again:
// the same as drawing there from the start, and back at the first ratio the first picture.
void CanvasTest::bitmapAtAnotherRatioIsDrawnAnew() {
    TBitmap moved(40, 30, 1, [] {});
    DrawMixture(moved.Canvas());
    // A deep copy keeps the first picture for the comparison at the end, whatever happens to the
    // bitmap's own pixels in between.
    const QImage atOne = moved.Image().copy();
    // Changed after the drawing, the pen must end up as set here once everything is redrawn, while
    // the redrawn line keeps the colour it was first drawn in: atTwo never sees this green.
    moved.Canvas().Pen.Color = 0x00FF00;
    moved.Canvas().MoveTo(7, 8);
    moved.SetDevicePixelRatio(2);

    TBitmap atTwo(40, 30, 2, [] {});
    DrawMixture(atTwo.Canvas());
    QCOMPARE(moved.Image().size(), QSize(80, 60));
    QVERIFY(moved.Image() == atTwo.Image());
    QVERIFY(moved.Image() != atOne.scaled(80, 60));  // not an enlargement: the text differs
    QCOMPARE(moved.Canvas().Pen.Color, TColor{0x00FF00});
    QCOMPARE(moved.Canvas().PenPos(), QPoint(7, 8));

    // Going back draws the operations again as well. Scaling the picture for ratio 2 down would
    // not give the same text pixels.
    moved.SetDevicePixelRatio(1);
    QVERIFY(moved.Image() == atOne);
}

void CanvasTest::scaledDisplayShowsTheBitmapAtItsPixels() {
    // Also registered to run with QT_SCALE_FACTOR=2.
    const int scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                          ? qEnvironmentVariableIntValue("QT_SCALE_FACTOR")
                          : 1;
    TImage image;
    image.resize(8, 6);
    TCanvas& canvas = image.Canvas();
    // A chessboard of single logical pixels is the pattern most easily spoilt by smoothing or by
    // an offset of one device pixel.
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 8; ++column)
            canvas.Pixels(column, row) = (row + column) % 2 ? clBlack : clWhite;

    const QImage& bitmap = image.Picture()->Image();
    QCOMPARE(bitmap.size(), QSize(8 * scale, 6 * scale));
    const QImage shown = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(8 * scale, 6 * scale));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // The first check shows that painting copies the bitmap unscaled, the second that the
            // bitmap itself is right. At scale 2 device pixel (3, 0) belongs to logical pixel (1,
            // 0), whose sum is odd, so it is black.
            QCOMPARE(shown.pixel(x, y), bitmap.pixel(x, y));
            QCOMPARE(shown.pixel(x, y),
                     (x / scale + y / scale) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
}

// The generated main creates the application object before the tests run, which the fonts and
// widgets here need.
QTEST_MAIN(CanvasTest)
#include "canvas_test.moc"
