#pragma once
// Preconditions that are checked in every build, NDEBUG or not.

[[noreturn]] void FailPrecondition(const char* condition, const char* file, int line,
                                   const char* function);

// Unless `holds`, names `condition` and the caller's place on stderr and stops the program: a
// broken precondition is a fault in the program, and going on would show a wrong number with no
// error to tell of it.
//   Expects(q >= 0 && q < 1, "0 <= q < 1");
// The caller's place comes from GCC's and Clang's builtins: clang 14, which builds the fuzz
// targets, has no std::source_location.
inline void Expects(bool holds, const char* condition, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE(), const char* function = __builtin_FUNCTION()) {
    if (!holds) FailPrecondition(condition, file, line, function);
}
