// Bisect on the widest worked example beside its floor, the same algorithm as one plain loop,
// and beside the plain bisection written straight from its steps (solver/plain_bisection.h).

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>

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

// The floor: the same algorithm as Bisect written as one plain loop in long double, making the
// same calls (f(A) once, then f only where |C| <= 1, which on the widest interval is 11 cosines
// for 1034 iterations), without the types and helpers Bisect is written in. Called, not inlined,
// as Bisect is.
[[gnu::noinline]] BisectionResult SameAlgorithmLoop(double A, double B, double E) {
    const auto sign = [](double x) -> long double {
        if (std::fabs(x) > 1 && std::fabs(x) <= DBL_MAX) return x > 0 ? 1 : -1;
        const long double v = x;
        return v * v * v - std::cos(v);
    };
    const long double signA = sign(A);
    double C;
    int iterations = 0;
    bool moved;
    long double halfWidth;
    do {
        C = static_cast<double>((static_cast<long double>(B) + A) / 2);
        if (signA * sign(C) < 0) {
            moved = B != C;
            B = C;
        } else {
            moved = A != C;
            A = C;
        }
        ++iterations;
        halfWidth = (static_cast<long double>(B) - A) / 2;
    } while (E <= halfWidth && moved);
    return {A, B, C, static_cast<double>((static_cast<long double>(B) + A) / 2), iterations};
}

void BM_SameAlgorithmLoop_Wide(benchmark::State& state) {
    const BisectionResult floor = SameAlgorithmLoop(kA, kB, kE);
    const BisectionResult ours = Bisect(kA, kB, kE);
    if (floor.Iterations != ours.Iterations || floor.Root != ours.Root) {
        state.SkipWithError("the floor no longer bisects as Bisect does");
        return;
    }
    TimeWide(state, SameAlgorithmLoop);
}
BENCHMARK(BM_SameAlgorithmLoop_Wide);

}  // namespace
