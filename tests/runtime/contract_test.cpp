#include "runtime/contract.h"

#include <gtest/gtest.h>

namespace {

// The check must hold in the release build the tests run in, where NDEBUG turns assert off.
TEST(Expects, StopsTheProgramNamingTheConditionOnlyWhenItFails) {
    Expects(true, "never shown");
#if GTEST_HAS_DEATH_TEST
    EXPECT_DEATH(Expects(1 + 1 == 3, "1 + 1 == 3"), "precondition 1 \\+ 1 == 3 failed");
#else
    GTEST_SKIP() << "no child processes for death tests here (node)";
#endif
}

}  // namespace
