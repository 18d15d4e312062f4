// One solve (Bisect on the widest worked example) and one click on "график" timed the same way
// natively and in the browser, where Google Benchmark is not built and the page's clock is
// coarse: each sample is a batch of calls lasting at least 50 ms, and each line printed is
//   solve-plot-timer <name> <median microseconds per call over the samples>
// The program starts as it does for the user and is timed inside its own event loop, its window
// shown; natively run it with QT_QPA_PLATFORM=offscreen.

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/start_up.h"
#include "app/unit1.h"
#include "solver/bisection.h"
#include "toolkit/application.h"

namespace {

constexpr int kSamples = 11;
constexpr std::chrono::milliseconds kLeastBatch{50};

double MedianMicrosecondsPerCall(const std::function<void()>& call) {
    using Clock = std::chrono::steady_clock;
    long batch = 1;
    for (;;) {
        const auto start = Clock::now();
        for (long n = 0; n < batch; ++n) call();
        if (Clock::now() - start >= kLeastBatch) break;
        batch *= 2;
    }
    std::vector<double> perCall;
    for (int sample = 0; sample < kSamples; ++sample) {
        const auto start = Clock::now();
        for (long n = 0; n < batch; ++n) call();
        const std::chrono::duration<double, std::micro> elapsed = Clock::now() - start;
        perCall.push_back(elapsed.count() / static_cast<double>(batch));
    }
    std::nth_element(perCall.begin(), perCall.begin() + kSamples / 2, perCall.end());
    return perCall[kSamples / 2];
}

// Volatile so that the optimiser keeps each call and its inputs.
volatile double wideA = -1e308, wideB = 1e308, wideE = 0.001;
volatile double sink;

void Report(const char* name, double microseconds) {
    std::printf("solve-plot-timer %s %.3f\n", name, microseconds);
    std::fflush(stdout);
}

}  // namespace

int main() {
    StartUp();
    QTimer::singleShot(0, [] {
        Report("solve", MedianMicrosecondsPerCall([] { sink = Bisect(wideA, wideB, wideE).Root; }));
        Report("plot", MedianMicrosecondsPerCall([] { Form1->Button1Click(Form1->Button1); }));
        Application->Terminate();
    });
    Application->Run();
    return 0;
}
