// One click on "график" beside its floor: the 6001 evaluations of f and one fill of a bitmap of
// the surface's size.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTimer>

#include "app/unit1.h"
#include "plot/function_plot.h"
#include "toolkit/application.h"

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

// The window is shown as in the program and the benchmarks run inside its event loop, at whose
// end the toolkit lets go of the windowing system. Run with QT_QPA_PLATFORM=offscreen to need
// no display.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    QTimer::singleShot(0, [] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Application->Terminate();
    });
    Application->Run();
    return 0;
}
