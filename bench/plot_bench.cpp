// One click on "график" beside its floor: the leanest plain Qt program that computes and draws
// the same pixels on a bitmap of the surface's size, storing each pixel itself and leaving only
// the labels' glyphs to a painter, their widths measured before it is timed. The floor's picture
// is checked against the click's before either is timed.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// A label's place, text and width, measured before the floor is timed.
struct PlainLabel {
    int left, top;
    QString text;
    int width;
};

// The floor's fixed parts, set up once: the font, its metrics and the nine labels.
struct PlainPlot {
    explicit PlainPlot(QSize size) : font(PlainFont()), metrics(font) {
        const auto add = [this](PlotPixel corner, const std::string& text) {
            const QString line = QString::fromStdString(text);
            labels.push_back({corner.column, corner.row, line, metrics.horizontalAdvance(line)});
        };
        for (int n = 100; n <= size.width(); n += 100)
            add(HorizontalTickLabelCorner(n), HorizontalTickLabel(n));
        for (int row = size.height() - 100; row >= 0; row -= 100)
            add(VerticalTickLabelCorner(row), VerticalTickLabel(row));
    }
    static QFont PlainFont() {
        QFont font;
        font.setStyleStrategy(QFont::NoAntialias);
        return font;
    }
    const QFont font;
    const QFontMetrics metrics;
    std::vector<PlainLabel> labels;
};

// Stores every pixel itself: the curve with one check of its row (its columns all lie on the
// surface), the frame, axes and ticks as runs of pixels, the labels' cells filled and their
// glyphs drawn by one painter.
void DrawPlainly(QImage& surface, const PlainPlot& plot) {
    const int width = surface.width(), height = surface.height();
    auto* const pixels = reinterpret_cast<QRgb*>(surface.bits());
    const qsizetype perRow = surface.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    const auto run = [&](int row, int left, int right, QRgb rgb) {
        std::fill(pixels + row * perRow + std::max(left, 0),
                  pixels + row * perRow + std::min(right, width), rgb);
    };
    const auto column = [&](int x, int top, int bottom) {
        for (int row = std::max(top, 0); row < std::min(bottom, height); ++row)
            pixels[row * perRow + x] = black;
    };
    run(0, 0, width, black);
    for (int row = 1; row < height - 1; ++row) {
        run(row, 0, width, white);
        pixels[row * perRow] = pixels[row * perRow + width - 1] = black;
    }
    run(height - 1, 0, width, black);
    double x = 0, y = 0;
    SampleModelFunction(x, y, [&](double sampleX, double sampleY) {
        const PlotPixel pixel = CurvePixel(sampleX, sampleY);
        if (static_cast<unsigned>(pixel.row) < static_cast<unsigned>(height))
            pixels[pixel.row * perRow + pixel.column] = black;
    });
    run(kHorizontalAxisRow, 0, width, black);
    column(kVerticalAxisColumn, 0, height);
    for (int n = 100; n < width; n += 100)
        column(n, kHorizontalAxisRow - 10, kHorizontalAxisRow + 10);
    for (int n = 100; n <= height; n += 100)
        run(height - n, kVerticalAxisColumn - 5, kVerticalAxisColumn + 5, black);
    for (const PlainLabel& label : plot.labels)
        for (int row = label.top; row < std::min(label.top + plot.metrics.height(), height); ++row)
            run(row, label.left, label.left + label.width, white);
    QPainter painter(&surface);
    painter.setFont(plot.font);
    painter.setPen(Qt::black);
    for (const PlainLabel& label : plot.labels)
        painter.drawText(label.left, label.top + plot.metrics.ascent(), label.text);
}

void BM_PlotFloor(benchmark::State& state) {
    QImage surface(Form1->Image1->Picture()->Image().size(), QImage::Format_RGB32);
    const PlainPlot plot(surface.size());
    for (auto _ : state) {
        DrawPlainly(surface, plot);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_PlotFloor);

// The floor must draw what the click draws, or it measures something else.
void CheckSamePixels() {
    Form1->Button1Click(Form1->Button1);
    const QImage& clicked = Form1->Image1->Picture()->Image();
    QImage plain(clicked.size(), QImage::Format_RGB32);
    DrawPlainly(plain, PlainPlot(plain.size()));
    if (plain != clicked) {
        std::fprintf(stderr, "plot_bench: the floor draws other pixels than the click\n");
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMainWindow(argc, argv, CheckSamePixels);
}
