// Every parameterised case must carry a readable name: a listing such as
// "Suite/Test.Behaviour/3  # GetParam() = 16-byte object <00-00 ...>" says nothing, and
// its padding bytes change the names ctest discovers from one run to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace hb::test {
namespace {

TEST(ParameterisedCases, EveryCaseHasAReadableName) {
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    int parameterised = 0;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (!test.value_param()) continue;
            ++parameterised;
            const std::string name = test.name();
            const std::string last = name.substr(name.rfind('/') + 1);
            SCOPED_TRACE(std::string(suite.name()) + "." + name);
            EXPECT_FALSE(std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c); }))
                << "the case is named by its position; give the suite a name generator";
            EXPECT_EQ(std::string(test.value_param()).find("-byte object"), std::string::npos)
                << "the case prints as raw bytes; give its type an operator<<";
        }
    }
    EXPECT_GT(parameterised, 0);
}

}  // namespace
}  // namespace hb::test
