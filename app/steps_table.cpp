/*
 * Appends the rows to one string in the order given; the shorter overload takes the default format
 * at the time of the call.
 */
#include "app/steps_table.h"

#include "solver/number_text.h"

std::string StepsTable(const std::vector<BisectionStep>& steps, const TFormatSettings& settings) {
    std::string table = "Шаг\tA\tB\tC\tЗнак f(C)\n";
    for (const BisectionStep& step : steps) {
        table += std::to_string(step.Number);
        // The tab precedes each value, so the step number needs none after it.
        for (const double value : {step.A, step.B, step.C}) {
            table += '\t';
            table += FloatToStr(value, settings);
        }
        table += '\t';
        table += std::to_string(step.SignOfFC);
        table += '\n';
    }
    return table;
}

std::string StepsTable(const std::vector<BisectionStep>& steps) {
    return StepsTable(steps, DefaultFormatSettings());
}
