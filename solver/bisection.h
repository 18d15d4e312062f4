#pragma once
// The model function f(x) = x³ − cos x and the bisection that finds its root.
//
// "Extended" values are those of the x87 80-bit format (solver/extended.h), passed as
// `long double`, which holds each of them exactly on every platform; every `double` is a binary64
// value, rounded once where it is stored.

#include <functional>

// f(x) = (x·x)·x − cos x, each step rounded to extended only.
// f has one real root, about 0.865474033101614447, which is not a binary64 value; the evaluation
// gives f its correct sign at every binary64 argument, the two around the root included.
//   ModelFunction(0)                  == -1
//   ModelFunction(1)                  ≈  0.459697694131860283
//   ModelFunction(0.8654740331016144) ≈ -9.503e-17
//   ModelFunction(0.8654740331016145) ≈ +2.390e-16
//   ModelFunction(1e308)              ≈  1e924   (within the extended range)
long double ModelFunction(double x);

// The state of the bisection after its last iteration: the final ends A and B, the last
// midpoint C (equal to A or B), the result Root and the number of iterations run.
struct BisectionResult {
    double A, B, C, Root;
    int Iterations;
};

// Narrows [A, B] by bisection on ModelFunction. One iteration, repeated, the first always run:
//   C ← (B + A)/2 in extended, rounded once to binary64;
//   f(A)·f(C) < 0 ? B ← C : A ← C;
//   h ← (B − A)/2 in extended; the loop ends when E > h (strict: h == E runs once more).
// Root is (B + A)/2 of the final ends, in extended, rounded to binary64.
//   Bisect(0, 1, 0.001)  -> A 0.865234375, B 0.8671875, C 0.865234375, Root 0.8662109375,
//                           9 iterations
//   Bisect(0, 1, 0.25)   -> A 0.75, B 1, Root 0.875, 2 iterations
//   Bisect(2, 1, 0.5)    -> A 1.5, B 1, Root 1.25, 1 iteration (A > B: h < 0 after one)
//   Bisect(-1e308, 1e308, 0.001) -> Root 0.86536685952196..., 1034 iterations
//
// The loop also ends when an iteration leaves both ends unchanged: the interval can no longer
// shrink in binary64, every later iteration would repeat it, and the stop test alone would never
// pass (E <= 0, or E within half the spacing of the numbers). Root is then the midpoint of that
// interval:
//   Bisect(0, 1, 5e-17)  -> A 0.8654740331016144, B 0.8654740331016145, 54 iterations
//   Bisect(0, 1, 0)      -> the same interval
//   Bisect(1, 1, -1)     -> A 1, B 1, Root 1, 1 iteration
// Wherever the stop test alone ends the loop, the result is the one it gives. A NaN tolerance,
// or an infinite or NaN end, ends the loop after one iteration: h is NaN then, or the end that
// would move stays where it is.
//
// Every call ends within BisectIterationBound iterations. Why, for finite A and B: C always lies
// between the two ends and replaces one of them, so with lo, hi the smaller and larger end and
// w = hi − lo, take two kinds of interval.
//  - Wide: lo ≤ 0 ≤ hi, or both of one sign with the far end at least twice the near one. Then
//    |(A + B)/2| ≤ 2w, the two roundings of C move it by at most 2⁻⁵¹·w + 2⁻¹⁰⁷⁵, and
//    w' ≤ (w/2)(1 + 2⁻⁵⁰) + 2⁻¹⁰⁷⁵. From w < 2¹⁰²⁵, 2047 such iterations bring w to 2⁻¹⁰²¹ or
//    less, where every end is a multiple of 2⁻¹⁰⁷⁴ lying in a range spaced by at most 2⁻¹⁰⁷³.
//  - Narrow: both of one sign, the far end below twice the near one, or a wide one with
//    w ≤ 2⁻¹⁰²¹. Every binary64 value inside is a multiple of the spacing s at the near end, the
//    sum is exact in extended and C is off the midpoint by at most s, so n = w/s ≤ 2⁵³ goes to
//    at most n/2 + 1: after 53 iterations n ≤ 2, and within 3 more the ends stop moving.
// Hence at most 2047 + 56 = 2103 iterations; [-DBL_MAX, 0] with E = 0 takes 2100.
constexpr int BisectIterationBound = 2103;

BisectionResult Bisect(double A, double B, double E);

// One iteration of Bisect as it ran: its number (from 1), the ends A and B it started from, the
// midpoint C it computed and the sign of f(C), -1 or 1 (0 where f(C) is NaN: f is never zero at
// a binary64 argument).
//   the iterations of Bisect(0, 1, 0.001): {1, 0, 1, 0.5, -1}, {2, 0.5, 1, 0.75, -1},
//     {3, 0.75, 1, 0.875, 1}, ... {9, 0.86328125, 0.8671875, 0.865234375, -1}
struct BisectionStep {
    int Number;
    double A, B, C;
    int SignOfFC;
};

// Bisect, handing each iteration to `step` as it ends, in order; the result is Bisect's.
BisectionResult BisectStepByStep(double A, double B, double E,
                                 const std::function<void(const BisectionStep&)>& step);

// Whether f(A) and f(B) have the same sign, so that [A, B] holds no sign change and Bisect closes
// in on one end rather than on a root. False where either is NaN.
//   SameSignAtEnds(0, 1) == false      SameSignAtEnds(0.9, 1) == true
//   SameSignAtEnds(-3, -2) == true     SameSignAtEnds(1, 1) == true
bool SameSignAtEnds(double A, double B);
