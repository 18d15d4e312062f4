#pragma once
// The halvings of a solve as a table a spreadsheet takes when pasted: for a report that shows
// the bisection step by step.

#include <string>
#include <vector>

#include "solver/bisection.h"
#include "solver/format_settings.h"

// Tab-separated lines, each ended by "\n": the header "Шаг\tA\tB\tC\tЗнак f(C)", then one line
// per step with its number, the ends A and B it started from, its midpoint C, each written as the
// result is (FloatToStr), and the sign of f(C) as -1 or 1 (0 where f(C) had none), so that a
// spreadsheet of the same decimal separator reads every cell as a number.
//   the steps of Bisect(0, 1, 0.001), {',', U'\u00A0'} ->
//     "Шаг\tA\tB\tC\tЗнак f(C)\n1\t0\t1\t0,5\t-1\n2\t0,5\t1\t0,75\t-1\n3\t0,75\t1\t0,875\t1\n..."
//     ten lines in all
std::string StepsTable(const std::vector<BisectionStep>& steps, const TFormatSettings& settings);
std::string StepsTable(const std::vector<BisectionStep>& steps);
