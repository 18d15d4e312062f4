#pragma once
// std::bit_cast where the standard library has it; the compiler's own built-in where only the
// compiler does (emscripten 3.1.6's libc++ 13 lacks it, its clang 14 has the built-in).

#include <bit>

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
