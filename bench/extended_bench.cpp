// The software extended type's cost per operation, beside the x87's where there is one: each
// benchmark runs one operation over 64 operand pairs from the range the core works in.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "solver/soft_extended.h"

namespace {

// Sizes the operand arrays, the timed loop and the item count together, so that the reported rate
// stays per operation.
constexpr std::size_t kPairs = 64;

template <typename Real>
struct Operands {
    std::array<Real, kPairs> a, b;
};

// Doubles from about 1e-3 to 1e3 of either sign: what bisection, reading and writing meet.
template <typename Real>
Operands<Real> MakeOperands() {
    // The fixed seed gives the same sequence of bits in each run and for each type, so that
    // timings can be compared.
    std::mt19937_64 bits(2024);
    const auto next = [&bits] {
        // The top 53 bits, as many as a double's significand holds, convert exactly and scale to a
        // fraction from 0 up to but not including 1.
        const double unit = std::ldexp(static_cast<double>(bits() >> 11), -53);
        // The factor of at least 0.5 keeps every operand away from zero, so division has no
        // special case. A unit of 0.25 and a remainder of 13 give 0.75 * 2^3 = 6. The remainder
        // becomes an int before 10 is taken off, since an unsigned one would wrap below zero.
        return (bits() % 2 ? -1 : 1) * std::ldexp(0.5 + unit, static_cast<int>(bits() % 20) - 10);
    };
    Operands<Real> operands;
    for (std::size_t i = 0; i < kPairs; ++i) {
        operands.a[i] = Real(next());
        operands.b[i] = Real(next());
    }
    return operands;
}

template <typename Real, typename Operation>
void TimeOperation(benchmark::State& state, Operation operation) {
    Operands<Real> operands = MakeOperands<Real>();
    for (auto _ : state) {
        // Makes the compiler take the operands as changed on each pass; otherwise it could compute
        // the results once and reuse them.
        benchmark::DoNotOptimize(operands);
        for (std::size_t i = 0; i < kPairs; ++i) {
            Real result = operation(operands.a[i], operands.b[i]);
            // Counts each result as used, or the operation could be dropped as dead code.
            benchmark::DoNotOptimize(result);
        }
    }
    // One iteration is a pass over all the pairs, so the time shown is for 64 operations and the
    // item rate for single ones.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPairs));
}

// Generic, so that both number types are timed on the same expressions.
const auto kAdd = [](const auto& a, const auto& b) { return a + b; };
const auto kMultiply = [](const auto& a, const auto& b) { return a * b; };
const auto kDivide = [](const auto& a, const auto& b) { return a / b; };
const auto kCompare = [](const auto& a, const auto& b) { return a < b ? a : b; };
// Takes a second operand only to fit the call in TimeOperation.
const auto kToDouble = [](const auto& a, const auto&) { return static_cast<double>(a); };

void BM_Soft_Add(benchmark::State& state) {
    TimeOperation<SoftExtended>(state, kAdd);
}
void BM_Soft_Multiply(benchmark::State& state) {
    TimeOperation<SoftExtended>(state, kMultiply);
}
void BM_Soft_Divide(benchmark::State& state) {
    TimeOperation<SoftExtended>(state, kDivide);
}
void BM_Soft_Compare(benchmark::State& state) {
    TimeOperation<SoftExtended>(state, kCompare);
}
void BM_Soft_ToDouble(benchmark::State& state) {
    TimeOperation<SoftExtended>(state, kToDouble);
}
void BM_Soft_Cos(benchmark::State& state) {
    TimeOperation<SoftExtended>(state, [](const auto& a, const auto&) { return ext::cos(a); });
}
BENCHMARK(BM_Soft_Add);
BENCHMARK(BM_Soft_Multiply);
BENCHMARK(BM_Soft_Divide);
BENCHMARK(BM_Soft_Compare);
BENCHMARK(BM_Soft_ToDouble);
BENCHMARK(BM_Soft_Cos);

#if defined(__i386__) || defined(__x86_64__)
void BM_X87_Add(benchmark::State& state) {
    TimeOperation<long double>(state, kAdd);
}
void BM_X87_Multiply(benchmark::State& state) {
    TimeOperation<long double>(state, kMultiply);
}
void BM_X87_Divide(benchmark::State& state) {
    TimeOperation<long double>(state, kDivide);
}
void BM_X87_Compare(benchmark::State& state) {
    TimeOperation<long double>(state, kCompare);
}
void BM_X87_ToDouble(benchmark::State& state) {
    TimeOperation<long double>(state, kToDouble);
}
void BM_X87_Cos(benchmark::State& state) {
    // A long double argument selects the long double overload, so nothing is rounded to double on
    // the way.
    TimeOperation<long double>(state, [](const auto& a, const auto&) { return std::cos(a); });
}
BENCHMARK(BM_X87_Add);
BENCHMARK(BM_X87_Multiply);
BENCHMARK(BM_X87_Divide);
BENCHMARK(BM_X87_Compare);
BENCHMARK(BM_X87_ToDouble);
BENCHMARK(BM_X87_Cos);
#endif

}  // namespace
