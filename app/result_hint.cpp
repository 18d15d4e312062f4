/*
 * Joins the hint's lines into one string; the shorter overload looks up the default format at each
 * call and forwards.
 */
#include "app/result_hint.h"

#include "solver/number_text.h"

std::string ResultHint(const BisectionResult& result, bool sameSignAtEnds,
                       const TFormatSettings& settings) {
    std::string hint = "Итераций: " + std::to_string(result.Iterations) + "\n[" +
                       FloatToStr(result.A, settings) + "; " + FloatToStr(result.B, settings) + "]";
    // The bracket line ends without a break, so this one brings its own.
    if (sameSignAtEnds) hint += std::string("\n") + kNoSignChangeLine;
    return hint;
}

std::string ResultHint(const BisectionResult& result, bool sameSignAtEnds) {
    return ResultHint(result, sameSignAtEnds, DefaultFormatSettings());
}
