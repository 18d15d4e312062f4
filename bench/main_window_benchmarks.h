#pragma once
// Runs the benchmarks inside the program's own event loop, over its main window as Run shows
// it, after `before` if given; at the loop's end the toolkit lets go of the windowing system. Run
// with QT_QPA_PLATFORM=offscreen to need no display.

#include <benchmark/benchmark.h>

#include <QTimer>
#include <functional>

#include "app/start_up.h"
#include "toolkit/application.h"

inline int RunBenchmarksOnMainWindow(int argc, char** argv, std::function<void()> before = {}) {
    benchmark::Initialize(&argc, argv);
    StartUp();
    QTimer::singleShot(0, [before = std::move(before)] {
        if (before) before();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        Application->Terminate();
    });
    Application->Run();
    return 0;
}
