#include "plot/function_plot.h"

#include "solver/number_text.h"

namespace {

// Ticks every 100 pixels, each crossing its axis: 20 rows long on the horizontal axis, 10 columns
// on the vertical one, where its label starts at the tick's left end.
constexpr int kTickSpacing = 100;
constexpr int kHorizontalTickReach = 10;
constexpr int kVerticalTickReach = 5;

// The inverse of CurvePixel's mapping at a whole pixel.
Extended XOfColumn(int column) {
    return Extended(column - kVerticalAxisColumn) / kColumnsPerUnit;
}
Extended YOfRow(int row) {
    return Extended(kHorizontalAxisRow - row) / kRowsPerUnit;
}

}  // namespace

std::string HorizontalTickLabel(int n) {
    return FloatToStr(static_cast<long double>(XOfColumn(n)));
}

std::string VerticalTickLabel(int row) {
    return FloatToStr(static_cast<long double>(YOfRow(row)));
}

std::string PlotDescription(int width, int height) {
    return "График функции f(x) = x³ − cos x с осями и подписанными делениями: x от " +
           HorizontalTickLabel(0) + " до " + HorizontalTickLabel(width) + ", y от " +
           VerticalTickLabel(height) + " до " + VerticalTickLabel(0);
}

PlotPixel HorizontalTickLabelCorner(int n) {
    return {n, kHorizontalAxisRow};
}

PlotPixel VerticalTickLabelCorner(int row) {
    return {kVerticalAxisColumn - kVerticalTickReach, row};
}

void DrawFunctionPlot(TCanvas& canvas, double& x, double& y, int& n) {
    // Some 6000 pixels and nine labels: one drawing scope instead of one for each of them.
    const TCanvas::TDrawing drawing(canvas);
    const int width = canvas.Size().width();
    const int height = canvas.Size().height();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, width, height);

    SampleModelFunction(x, y, [&canvas](double sampleX, double sampleY) {
        const PlotPixel pixel = CurvePixel(sampleX, sampleY);
        canvas.Pixels(pixel.column, pixel.row) = clBlack;
    });

    canvas.MoveTo(0, kHorizontalAxisRow);
    canvas.LineTo(width, kHorizontalAxisRow);
    canvas.MoveTo(kVerticalAxisColumn, 0);
    canvas.LineTo(kVerticalAxisColumn, 500);  // past the bottom edge, which clips it

    n = 0;
    while (n < width) {
        n = n + kTickSpacing;
        canvas.MoveTo(n, kHorizontalAxisRow - kHorizontalTickReach);
        canvas.LineTo(n, kHorizontalAxisRow + kHorizontalTickReach);
        const PlotPixel corner = HorizontalTickLabelCorner(n);
        canvas.TextOut(corner.column, corner.row, HorizontalTickLabel(n));
    }
    n = 0;
    while (n < height) {
        n = n + kTickSpacing;
        const int row = height - n;
        canvas.MoveTo(kVerticalAxisColumn - kVerticalTickReach, row);
        canvas.LineTo(kVerticalAxisColumn + kVerticalTickReach, row);
        const PlotPixel corner = VerticalTickLabelCorner(row);
        canvas.TextOut(corner.column, corner.row, VerticalTickLabel(row));
    }
}
