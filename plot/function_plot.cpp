#include "plot/function_plot.h"

#include "solver/number_text.h"

std::string HorizontalTickLabel(int n) {
    return FloatToStr(static_cast<long double>(n - 250) / 50);
}

std::string VerticalTickLabel(int n) {
    return FloatToStr(static_cast<long double>(n - 200) / 10);
}

void DrawFunctionPlot(TCanvas& canvas, double& x, double& y, int& n) {
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, 500, 400);

    SampleModelFunction(x, y, [&canvas](double sample_x, double sample_y) {
        const PlotPixel pixel = CurvePixel(sample_x, sample_y);
        canvas.Pixels(pixel.column, pixel.row) = clBlack;
    });

    canvas.MoveTo(0, 200);
    canvas.LineTo(500, 200);
    canvas.MoveTo(250, 0);
    canvas.LineTo(250, 500);

    n = 0;
    while (n < 500) {
        n = n + 100;
        canvas.MoveTo(n, 190);
        canvas.LineTo(n, 210);
        canvas.TextOut(n, 200, HorizontalTickLabel(n));
    }
    n = 0;
    while (n < 400) {
        n = n + 100;
        canvas.MoveTo(245, 400 - n);
        canvas.LineTo(255, 400 - n);
        canvas.TextOut(245, 400 - n, VerticalTickLabel(n));
    }
}
