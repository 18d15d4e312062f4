#include "plot/function_plot.h"

#include <cmath>

#include "solver/number_text.h"

PlotPixel CurvePixel(double x, double y) {
    // llrintl rounds in the current mode, which stays at nearest, ties to even.
    return {250 + static_cast<int>(std::llrint(50.0L * x)),
            200 - static_cast<int>(std::llrint(10.0L * y))};
}

std::string HorizontalTickLabel(int n) {
    return FloatToStr(static_cast<long double>(n - 250) / 50);
}

std::string VerticalTickLabel(int n) {
    return FloatToStr(static_cast<long double>(n - 200) / 10);
}

void DrawFunctionPlot(TCanvas& canvas, double& X, double& Y, int& N) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 500, 400);

    SampleModelFunction(X, Y, [&canvas](double x, double y) {
        const PlotPixel pixel = CurvePixel(x, y);
        canvas.Pixels(pixel.column, pixel.row) = clBlack;
    });

    canvas.MoveTo(0, 200);
    canvas.LineTo(500, 200);
    canvas.MoveTo(250, 0);
    canvas.LineTo(250, 500);

    N = 0;
    while (N < 500) {
        N = N + 100;
        canvas.MoveTo(N, 190);
        canvas.LineTo(N, 210);
        canvas.TextOut(N, 200, HorizontalTickLabel(N));
    }
    N = 0;
    while (N < 400) {
        N = N + 100;
        canvas.MoveTo(245, 400 - N);
        canvas.LineTo(255, 400 - N);
        canvas.TextOut(245, 400 - N, VerticalTickLabel(N));
    }
}
