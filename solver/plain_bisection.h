#pragma once
// The bisection written straight from its steps, as the reference for the fast Bisect: f(A)
// computed afresh in every iteration and f evaluated in full where only its sign is used.
// `f` stands in for ModelFunction where a caller wants to watch the evaluations.

#include "solver/bisection.h"
#include "solver/extended.h"

template <typename Function>
BisectionResult PlainBisect(double A, double B, double E, Function f) {
    double C;
    int iterations = 0;
    bool unchanged;
    Extended h;
    do {
        const double previousA = A;
        const double previousB = B;
        C = static_cast<double>((Extended(B) + A) / 2);
        const Extended p = Extended(f(A)) * Extended(f(C));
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

inline BisectionResult PlainBisect(double A, double B, double E) {
    return PlainBisect(A, B, E, ModelFunction);
}
