#pragma once
// The limits of the extended format as long double literals: on x86 they are LDBL_MAX, LDBL_MIN
// and LDBL_TRUE_MIN, and they stay exact where long double is wider.

inline constexpr long double kExtendedMax = 0xf.fffffffffffffffp+16380L;
inline constexpr long double kExtendedMin = 0x8p-16385L;
inline constexpr long double kExtendedTrueMin = 0x8p-16448L;  // 2^-16445, a subnormal
