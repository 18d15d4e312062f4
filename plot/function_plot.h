#pragma once
// The picture of f(x) = x^3 - cos x on a canvas (the main window's is 500 x 400): a black frame
// on white, 6001 samples of f as single black pixels, two axes and labelled ticks. One mapping,
// the constants below, serves the curve, the axes and the labels alike, so the curve crosses the
// horizontal axis at column 293, where x = 0.865...

#include <string>

#include "solver/bisection.h"
#include "solver/extended.h"
#include "toolkit/canvas.h"

// The mapping: x = 0 on the vertical axis and y = 0 on the horizontal one, a unit of x spanning
// kColumnsPerUnit columns rightwards and a unit of y kRowsPerUnit rows upwards.
inline constexpr int kVerticalAxisColumn = 250;
inline constexpr int kHorizontalAxisRow = 200;
inline constexpr int kColumnsPerUnit = 50;
inline constexpr int kRowsPerUnit = 10;

struct PlotPixel {
    int column;
    int row;
    friend bool operator==(const PlotPixel&, const PlotPixel&) = default;
};

// The pixel of the value (x, y): each product with the scale is formed in extended from the
// double and rounded to nearest, ties to even.
//   CurvePixel(2.0, 8.4161) = {350, 116}
//   CurvePixel(0.25, 0.75) = {262, 192}   (halfway cases go to even: 12.5 -> 12, 7.5 -> 8)
inline PlotPixel CurvePixel(double x, double y) {
    // llrint rounds in the current mode, which stays at nearest, ties to even.
    const Extended columns = Extended(kColumnsPerUnit) * x;
    const Extended rows = Extended(kRowsPerUnit) * y;
    return {kVerticalAxisColumn + static_cast<int>(ext::llrint(columns)),
            kHorizontalAxisRow - static_cast<int>(ext::llrint(rows))};
}

// The step added to x between samples: the extended value nearest 0.001, a little below it.
inline const Extended kSampleStep(0x8.3126e978d4fdf3bp-13L);

// Samples f while x < 3, stepping first: x := x + kSampleStep (in extended, stored as double),
// y := ModelFunction(x) (stored as double), then visit(x, y). The steps carry their rounding, so
// the 6001 samples run from x = -2.999 to 3.000999999999561 and never hit -3, 0 or 3 exactly.
// `x` and `y` keep the last sample.
template <typename Visit>
void SampleModelFunction(double& x, double& y, Visit&& visit) {
    x = -3;
    while (x < 3) {
        x = static_cast<double>(x + kSampleStep);
        y = static_cast<double>(ModelFunction(x));
        visit(x, y);
    }
}

// Text of the horizontal tick at column n: the x of that column under the mapping, computed in
// extended from the whole number of columns, as FloatToStr writes it.
//   HorizontalTickLabel(100) = "-3"   HorizontalTickLabel(500) = "5"
std::string HorizontalTickLabel(int n);
// Text of the vertical tick at `row`: the y of that row, likewise.
//   VerticalTickLabel(300) = "-10"   VerticalTickLabel(0) = "20"
std::string VerticalTickLabel(int row);

// What the picture on a W x H canvas shows, told to assistive tools once it is drawn: the
// function and the ranges of its axes, from the x of column 0 to that of column W and from the
// y of row H to that of row 0, written as the tick labels are.
//   PlotDescription(500, 400) = "График функции f(x) = x³ − cos x с осями и подписанными
//     делениями: x от -5 до 5, y от -20 до 20"
std::string PlotDescription(int width, int height);

// The top-left corner of the label's text cell: at the tick on the axis for a horizontal tick,
// at the tick's left end for a vertical one.
//   HorizontalTickLabelCorner(100) = {100, 200}   VerticalTickLabelCorner(300) = {245, 300}
PlotPixel HorizontalTickLabelCorner(int n);
PlotPixel VerticalTickLabelCorner(int row);

// Draws the whole picture over whatever `canvas` held, whose size is W x H (500 x 400 in the main
// window): pen black and brush white, the frame Rectangle(0, 0, W, H), the curve, the axes on
// row 200 and column 250 (the horizontal one up to column W, the vertical one drawn down to row
// 500, past a bottom edge at 400), then the ticks at columns N = 100, 200, ... up to the first
// N >= W (rows 190..209) and at rows H - N for N = 100, 200, ... up to the first N >= H (columns
// 245..254), each followed by its label, whose cell hides the tick and axis beneath it. The
// sample and the tick counter live in `x`, `y` and `n`, which keep their last values: x ≈ 3.001,
// y = f(x), and n = 400 on a 500 x 400 canvas.
void DrawFunctionPlot(TCanvas& canvas, double& x, double& y, int& n);
