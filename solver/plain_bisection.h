#pragma once
// The bisection written straight from its steps, as the reference for the fast Bisect: f(A)
// computed afresh in every iteration and f evaluated in full where only its sign is used.
// `f` stands in for ModelFunction where a caller wants to watch the evaluations, and `step` is
// given each iteration as it ends, with the sign of f(C) taken from f(C) itself.

#include "solver/bisection.h"
#include "solver/extended.h"

template <typename Function, typename Step>
BisectionResult PlainBisect(double A, double B, double E, Function f, Step step) {
    double C;
    int iterations = 0;
    bool unchanged;
    Extended h;
    do {
        const double previousA = A;
        const double previousB = B;
        C = static_cast<double>((Extended(B) + A) / 2);
        const Extended fA = Extended(f(A));
        const Extended fC = Extended(f(C));
        const Extended p = fA * fC;
        step(BisectionStep{iterations + 1, A, B, C, fC < 0 ? -1 : fC > 0 ? 1 : 0});
        if (p < 0) {
            B = C;
        } else {
            A = C;
        }
        ++iterations;
        unchanged = A == previousA && B == previousB;
        h = (Extended(B) - A) / 2;
    } while (E <= h && !unchanged);
    return {A, B, C, static_cast<double>((Extended(B) + A) / 2), iterations};
}

template <typename Function>
BisectionResult PlainBisect(double A, double B, double E, Function f) {
    return PlainBisect(A, B, E, f, [](const BisectionStep&) {});
}

inline BisectionResult PlainBisect(double A, double B, double E) {
    return PlainBisect(A, B, E, ModelFunction);
}
