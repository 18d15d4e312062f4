/*
 * Reports a broken precondition on stderr, then aborts, so control never returns.
 */
#include "runtime/contract.h"

#include <cstdio>
#include <cstdlib>

void FailPrecondition(const char* condition, const char* file, int line, const char* function) {
    std::fprintf(stderr, "%s:%d: %s: precondition %s failed\n", file, line, function, condition);
    std::abort();
}
