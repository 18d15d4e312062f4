// Bisect on the widest worked example beside its floor: the cosines the plain loop evaluates.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "solver/bisection.h"
#include "solver/plain_bisection.h"

namespace {

constexpr double kA = -1e308;
constexpr double kB = 1e308;
constexpr double kE = 0.001;

// Times `solve` on the widest interval, its inputs hidden from the optimiser.
template <class Solve>
void TimeWide(benchmark::State& state, Solve solve) {
    double A = kA, B = kB, E = kE;
    for (auto _ : state) {
        benchmark::DoNotOptimize(A);
        benchmark::DoNotOptimize(B);
        benchmark::DoNotOptimize(E);
        benchmark::DoNotOptimize(solve(A, B, E));
    }
}

void BM_Bisect_Wide(benchmark::State& state) {
    TimeWide(state, [](double A, double B, double E) { return Bisect(A, B, E); });
}
BENCHMARK(BM_Bisect_Wide);

void BM_PlainBisect_Wide(benchmark::State& state) {
    TimeWide(state, [](double A, double B, double E) { return PlainBisect(A, B, E); });
}
BENCHMARK(BM_PlainBisect_Wide);

// The arguments of f in the plain loop's run, two per iteration: 2068 for the 1034 iterations.
std::vector<double> PlainLoopArguments() {
    std::vector<double> arguments;
    PlainBisect(kA, kB, kE, [&arguments](double x) {
        arguments.push_back(x);
        return ModelFunction(x);
    });
    return arguments;
}

void BM_CosLoop_2068(benchmark::State& state) {
    const std::vector<double> arguments = PlainLoopArguments();
    if (arguments.size() != 2068) {
        state.SkipWithError("the plain loop no longer takes 1034 iterations");
        return;
    }
    for (auto _ : state) {
        for (const double x : arguments) {
            benchmark::DoNotOptimize(std::cos(static_cast<long double>(x)));
        }
    }
}
BENCHMARK(BM_CosLoop_2068);

}  // namespace
