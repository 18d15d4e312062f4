#include "solver/bisection.h"

#include <cfloat>
#include <cmath>

#include "solver/extended.h"

namespace {

Extended EvaluateModelFunction(double x) {
    const Extended argument = x;
    const Extended cube = (argument * argument) * argument;
    return cube - ext::cos(argument);
}

// A value with the sign of ModelFunction(x) (NaN where it is NaN), for the loop's only use of f:
// the sign of the product f(A)·f(C). It is exact to take ±1 for finite |x| > 1 and f itself
// elsewhere:
//  - for finite |x| > 1, |x³| > 1 ≥ |cos x| holds for the rounded values too (x·x·x rounded to
//    extended stays above 1 in magnitude, cosl stays within [-1, 1]), so f has the sign of x;
//  - f is never zero at a binary64 argument: |f| ≥ 9.5e-17 on [-1, 1] (its least values are at
//    the two neighbours of the root), and above 0.45 beyond;
//  - so |f(A)·f(C)| lies between 9e-33 and 3.4e1849, far inside the extended range: the product
//    never underflows to zero nor overflows, and its sign is the product of the two signs,
//    whichever values of the same signs stand in for f.
// Infinite x keeps f, which is NaN there, so the product is NaN exactly where the plain one is.
Extended SignOfModelFunction(double x) {
    const double magnitude = std::fabs(x);
    if (magnitude > 1 && magnitude <= DBL_MAX) return x > 0 ? 1 : -1;
    return EvaluateModelFunction(x);
}

}  // namespace

long double ModelFunction(double x) {
    return static_cast<long double>(EvaluateModelFunction(x));
}

namespace {

// The one bisection loop; `step` sees each iteration. Bisect passes a step that does nothing,
// which the compiler removes, so that it costs what it cost before there were steps to see.
template <typename Step>
BisectionResult BisectSeeing(double A, double B, double E, const Step& step) {
    // f(A) need not be computed afresh: A only ever moves to a C whose f has the sign of f(A),
    // so that sign never changes. (A C where f is NaN ends the loop in that iteration: C is then
    // NaN, making h NaN, or infinite, which leaves A where it was or makes h NaN.)
    const Extended signA = SignOfModelFunction(A);
    double C;
    int iterations = 0;
    bool moved;
    Extended halfWidth;
    do {
        C = static_cast<double>((Extended(B) + A) / 2);
        const Extended signC = SignOfModelFunction(C);
        step(iterations + 1, A, B, C, signC);
        if (signA * signC < 0) {
            moved = B != C;
            B = C;
        } else {
            moved = A != C;
            A = C;
        }
        ++iterations;
        halfWidth = (Extended(B) - A) / 2;
    } while (E <= halfWidth && moved);
    const double root = static_cast<double>((Extended(B) + A) / 2);
    return {A, B, C, root, iterations};
}

}  // namespace

BisectionResult Bisect(double A, double B, double E) {
    return BisectSeeing(A, B, E, [](int, double, double, double, const Extended&) {});
}

BisectionResult BisectStepByStep(double A, double B, double E,
                                 const std::function<void(const BisectionStep&)>& step) {
    return BisectSeeing(A, B, E,
                        [&step](int number, double a, double b, double c, const Extended& signC) {
                            step({number, a, b, c, signC < 0 ? -1 : signC > 0 ? 1 : 0});
                        });
}

bool SameSignAtEnds(double A, double B) {
    return SignOfModelFunction(A) * SignOfModelFunction(B) > 0;
}
