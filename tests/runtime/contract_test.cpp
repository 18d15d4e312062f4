#include "runtime/contract.h"

#include <gtest/gtest.h>

namespace {

// The check must hold in the release build the tests run in, where NDEBUG turns assert off.
TEST(Expects, StopsTheProgramNamingTheConditionOnlyWhenItFails) {
    Expects(true, "never shown");
    EXPECT_DEATH(Expects(1 + 1 == 3, "1 + 1 == 3"), "precondition 1 \\+ 1 == 3 failed");
}

}  // namespace
