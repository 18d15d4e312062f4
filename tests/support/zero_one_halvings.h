#pragma once
// The halvings of [0, 1] with E = 0.001, worked by hand: each midpoint, and the end it replaces
// by the sign of f there (the root, 0.8654..., lies above every C with f(C) < 0); and the table
// of them that "Копировать шаги" gives with a "." decimal separator.

#include <vector>

#include "solver/bisection.h"

inline const std::vector<BisectionStep> kHalvingsOfZeroOne = {
    {1, 0, 1, 0.5, -1},
    {2, 0.5, 1, 0.75, -1},
    {3, 0.75, 1, 0.875, 1},
    {4, 0.75, 0.875, 0.8125, -1},
    {5, 0.8125, 0.875, 0.84375, -1},
    {6, 0.84375, 0.875, 0.859375, -1},
    {7, 0.859375, 0.875, 0.8671875, 1},
    {8, 0.859375, 0.8671875, 0.86328125, -1},
    {9, 0.86328125, 0.8671875, 0.865234375, -1},
};

inline constexpr char kHalvingsOfZeroOneTable[] =
    "Шаг\tA\tB\tC\tЗнак f(C)\n"
    "1\t0\t1\t0.5\t-1\n"
    "2\t0.5\t1\t0.75\t-1\n"
    "3\t0.75\t1\t0.875\t1\n"
    "4\t0.75\t0.875\t0.8125\t-1\n"
    "5\t0.8125\t0.875\t0.84375\t-1\n"
    "6\t0.84375\t0.875\t0.859375\t-1\n"
    "7\t0.859375\t0.875\t0.8671875\t1\n"
    "8\t0.859375\t0.8671875\t0.86328125\t-1\n"
    "9\t0.86328125\t0.8671875\t0.865234375\t-1\n";
