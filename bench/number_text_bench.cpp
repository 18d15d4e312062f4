// Reading and writing number text beside its floor: the C library's own conversions of the same
// texts and values, which follow none of the rules but do the same kind of work.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "solver/number_text.h"

namespace {

// Passed explicitly, so the timings do not depend on the default settings.
const TFormatSettings kSettings{U'.', U','};

// 1e-400 and 1e4930 lie outside binary64's range but inside x87 extended's; the 255 ones make a
// long digit string.
const std::string kTexts[] = {"0.001",  "0.8654740330667694", "-2.0009765625", "1e-400",
                              "1e4930", std::string(255, '1')};

// Includes a fraction with no finite binary form, a subnormal (1e-310) and the largest finite
// value.
const double kBinary64Values[] = {0.8662109375, 1.0 / 3, -123456789012345.0, 1e-310, DBL_MAX};

const long double kExtendedValues[] = {-3, 20, 0.8654740330667694L, 123456789012345.59375L,
                                       LDBL_MAX};

template <typename Table>
int Count(const Table& table) {
    return static_cast<int>(std::size(table));
}

void BM_StrToFloat(benchmark::State& state) {
    const std::string& text = kTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(text, kSettings));
    // Cut to 20 characters, or the 255-digit text would swamp the report.
    state.SetLabel(text.substr(0, 20));
}
// DenseRange includes its upper bound, hence the - 1: six texts give indexes 0 to 5.
BENCHMARK(BM_StrToFloat)->DenseRange(0, Count(kTexts) - 1);

void BM_Strtold_Floor(benchmark::State& state) {
    const std::string& text = kTexts[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
    state.SetLabel(text.substr(0, 20));
}
BENCHMARK(BM_Strtold_Floor)->DenseRange(0, Count(kTexts) - 1);

// The overload of FloatToStr that the type of `values` picks.
template <const auto& values>
void BM_FloatToStr(benchmark::State& state) {
    // A mutable copy, since auto drops the const: DoNotOptimize below can then treat it as
    // changed, which stops the conversion being worked out once.
    auto value = values[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FloatToStr(value, kSettings));
    }
    state.SetLabel(FloatToStr(value, kSettings));
}
BENCHMARK(BM_FloatToStr<kBinary64Values>)
    ->Name("BM_FloatToStr_Binary64")
    ->DenseRange(0, Count(kBinary64Values) - 1);
BENCHMARK(BM_FloatToStr<kExtendedValues>)
    ->Name("BM_FloatToStr_Extended")
    ->DenseRange(0, Count(kExtendedValues) - 1);

void BM_Snprintf_Binary64_Floor(benchmark::State& state) {
    double value = kBinary64Values[state.range(0)];
    // Room to spare: sign, 15 digits, point and an exponent such as E+308 take 22 characters, plus
    // the terminator.
    char text[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15G", value));
    }
}
BENCHMARK(BM_Snprintf_Binary64_Floor)->DenseRange(0, Count(kBinary64Values) - 1);

void BM_Snprintf_Extended_Floor(benchmark::State& state) {
    long double value = kExtendedValues[state.range(0)];
    char text[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        // The L makes snprintf fetch a long double; without it the argument would not match the
        // format and the behaviour would be undefined.
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15LG", value));
    }
}
BENCHMARK(BM_Snprintf_Extended_Floor)->DenseRange(0, Count(kExtendedValues) - 1);

}  // namespace
