/*
 * Joins the iteration count and both interval ends into two lines; the shorter overload supplies
 * the default settings current at the call.
 */
#include "app/result_hint.h"

#include "solver/number_text.h"

std::string ResultHint(const BisectionResult& result, const TFormatSettings& settings) {
    return "Итераций: " + std::to_string(result.Iterations) + "\n[" +
           FloatToStr(result.A, settings) + "; " + FloatToStr(result.B, settings) + "]";
}

std::string ResultHint(const BisectionResult& result) {
    return ResultHint(result, DefaultFormatSettings());
}
