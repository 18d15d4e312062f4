// One click on "график" beside its floor: the 6001 evaluations of f and one fill of a bitmap of
// the surface's size.

#include <benchmark/benchmark.h>

#include <QImage>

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

void BM_PlotFloor(benchmark::State& state) {
    QImage surface(500, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        surface.fill(Qt::white);
        double x = 0, y = 0;
        SampleModelFunction(x, y,
                            [](double, double sample_y) { benchmark::DoNotOptimize(sample_y); });
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_PlotFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMainWindow(argc, argv);
}
