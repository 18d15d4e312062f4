#pragma once
// Runs the benchmarks inside the program's own event loop, over its main window as Run shows
// it; at the loop's end the toolkit lets go of the windowing system. Run with
// QT_QPA_PLATFORM=offscreen to need no display.

#include <benchmark/benchmark.h>

#include <QTimer>

#include "app/start_up.h"
#include "toolkit/application.h"

inline int RunBenchmarksOnMainWindow(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    StartUp();
    QTimer::singleShot(0, [] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Application->Terminate();
    });
    Application->Run();
    return 0;
}
