#pragma once
// The story behind a result, for the hint of the label that shows it: how many halvings the
// solve took, the interval it ended with, and whether the result can be a root at all.

#include <string>

#include "solver/bisection.h"
#include "solver/format_settings.h"

// "Итераций: " and the number of iterations, then on a second line the final ends A and B in
// brackets, each written as the result is (FloatToStr). The ends are split by "; " so that a
// "," decimal separator stays unambiguous; they are shown as the solve left them, so A > B
// shows as such. When f had the same sign at both ends entered (SameSignAtEnds), a third line,
// kNoSignChangeLine, says that the result is the end the interval closed in on, not a root.
//   Bisect(0, 1, 0.001), {'.', ','}  -> "Итераций: 9\n[0.865234375; 0.8671875]"
//   Bisect(0, 1, 10), {',', U'\u00A0'} -> "Итераций: 1\n[0,5; 1]"
//   Bisect(1e-6, 1e-6, 1), same sign -> "Итераций: 1\n[1E-6; 1E-6]\n" + kNoSignChangeLine
std::string ResultHint(const BisectionResult& result, bool sameSignAtEnds,
                       const TFormatSettings& settings);
std::string ResultHint(const BisectionResult& result, bool sameSignAtEnds);

inline constexpr char kNoSignChangeLine[] = "Смены знака нет: X — не корень, а конец интервала";
