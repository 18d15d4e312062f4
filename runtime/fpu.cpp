/*
 * Resets the calling thread's floating-point state, by inline assembly on x86, fesetenv elsewhere.
 */
#include "runtime/fpu.h"

#if defined(__i386__) || defined(__x86_64__)

#include <cstdint>

namespace {

constexpr std::uint16_t kX87ControlWord = 0x037F;
constexpr std::uint32_t kMxcsr = 0x1F80;

}  // namespace

void SetFloatingPointEnvironment() {
    std::uint16_t controlWord = kX87ControlWord;
    std::uint32_t mxcsr = kMxcsr;
    // fnclex comes first, since fldcw would raise an unmasked exception still pending.
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(controlWord));
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
}

#else

#include <cfenv>

void SetFloatingPointEnvironment() {
    std::fesetenv(FE_DFL_ENV);
}

#endif
