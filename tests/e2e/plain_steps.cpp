// The plain bisection's iterations for A, B and E given in C's number syntax, one a line:
// "number A B C sign" with the three values as hexadecimal floats, so that every bit reaches
// the reader; what the table the program copies is checked against.
#include <cstdio>
#include <cstdlib>

#include "solver/plain_bisection.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: plain_steps A B E\n");
        return 2;
    }
    const auto value = [](const char* text) { return std::strtod(text, nullptr); };
    PlainBisect(value(argv[1]), value(argv[2]), value(argv[3]), ModelFunction,
                [](const BisectionStep& step) {
                    std::printf("%d %a %a %a %d\n", step.Number, step.A, step.B, step.C,
                                step.SignOfFC);
                });
    return 0;
}
