// One click on "график" beside its floor: a plain Qt program that computes and draws the same
// pixels on a bitmap of the surface's size, the curve stored into its rows and the frame, axes,
// ticks and labels drawn with one painter. The floor's picture is checked against the click's
// before either is timed.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "app/unit1.h"
#include "bench/main_window_benchmarks.h"
#include "plot/function_plot.h"

namespace {

void BM_Button1Click(benchmark::State& state) {
    for (auto _ : state) {
        Form1->Button1Click(Form1->Button1);
        benchmark::DoNotOptimize(Form1->Image1->Picture()->Image().constBits());
    }
}
BENCHMARK(BM_Button1Click);

// The picture alone on a bitmap at a device pixel ratio of Arg / 100: four times the pixels at 2.
void BM_PlotAtRatio(benchmark::State& state) {
    TBitmap bitmap(500, 400, static_cast<double>(state.range(0)) / 100, [] {});
    double x = 0, y = 0;
    int n = 0;
    for (auto _ : state) {
        DrawFunctionPlot(bitmap.Canvas(), x, y, n);
        benchmark::DoNotOptimize(bitmap.Image().constBits());
    }
}
BENCHMARK(BM_PlotAtRatio)->Arg(100)->Arg(150)->Arg(200);

void DrawPlainly(QImage& surface, const QFont& font, const QFontMetrics& metrics) {
    surface.fill(Qt::white);
    auto* const pixels = reinterpret_cast<QRgb*>(surface.bits());
    const qsizetype perRow = surface.bytesPerLine() / qsizetype{sizeof(QRgb)};
    double x = 0, y = 0;
    SampleModelFunction(x, y, [&](double sampleX, double sampleY) {
        const PlotPixel pixel = CurvePixel(sampleX, sampleY);
        if (surface.rect().contains(pixel.column, pixel.row))
            pixels[pixel.row * perRow + pixel.column] = qRgb(0, 0, 0);
    });
    QPainter painter(&surface);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, surface.width() - 1, surface.height() - 1);
    painter.drawLine(0, kHorizontalAxisRow, surface.width() - 1, kHorizontalAxisRow);
    painter.drawLine(kVerticalAxisColumn, 0, kVerticalAxisColumn, surface.height() - 1);
    painter.setFont(font);
    const auto label = [&](int left, int top, const std::string& text) {
        const QString line = QString::fromStdString(text);
        painter.fillRect(left, top, metrics.horizontalAdvance(line), metrics.height(), Qt::white);
        painter.drawText(left, top + metrics.ascent(), line);
    };
    for (int n = 100; n <= surface.width(); n += 100) {
        painter.drawLine(n, kHorizontalAxisRow - 10, n, kHorizontalAxisRow + 9);
        label(n, kHorizontalAxisRow, HorizontalTickLabel(n));
    }
    for (int n = 100; n <= surface.height(); n += 100) {
        const int row = surface.height() - n;
        painter.drawLine(kVerticalAxisColumn - 5, row, kVerticalAxisColumn + 4, row);
        label(kVerticalAxisColumn - 5, row, VerticalTickLabel(row));
    }
}

QFont PlainFont() {
    QFont font;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void BM_PlotFloor(benchmark::State& state) {
    const QFont font = PlainFont();
    const QFontMetrics metrics(font);
    QImage surface(Form1->Image1->Picture()->Image().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        DrawPlainly(surface, font, metrics);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_PlotFloor);

// The floor must draw what the click draws, or it measures something else.
void CheckSamePixels() {
    Form1->Button1Click(Form1->Button1);
    const QImage& clicked = Form1->Image1->Picture()->Image();
    QImage plain(clicked.size(), QImage::Format_RGB32);
    const QFont font = PlainFont();
    DrawPlainly(plain, font, QFontMetrics(font));
    if (plain != clicked) {
        std::fprintf(stderr, "plot_bench: the floor draws other pixels than the click\n");
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMainWindow(argc, argv, CheckSamePixels);
}
