#pragma once
// Parameterised suites name each case by its own `name`, so test lists, failures and the
// names ctest discovers read as words and stay the same from run to run (GoogleTest's
// fallback prints the case's raw bytes, padding included). Give the case struct a
// `const char* name` and an `operator<<` that prints it, and pass `CaseName()` as the
// last argument of INSTANTIATE_TEST_SUITE_P.
#include <gtest/gtest.h>

#include <string>

namespace hb::test {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const {
        return std::string(testCase.param.name);
    }
};

}  // namespace hb::test
