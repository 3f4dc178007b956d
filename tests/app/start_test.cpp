// The program started where there is no display for its window: one line that points to
// `make`, and exit status 1, before the window toolkit gives up in its own words.
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vq::app {
namespace {

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> env;
};

void PrintTo(const NoDisplayCase& start, std::ostream* out) { *out << start.name; }

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, SaysSoInOneLineThatPointsToMake) {
  std::vector<std::string> env = GetParam().env;
  env.push_back("HOME=/nonexistent");
  const test::RunResult run = test::RunProgram(VQ_PROGRAM, {}, env);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind("velloran-quernel: no display to open the window on; ", 0), 0u)
      << run.err;
  EXPECT_NE(run.err.find("velloran-quernel make --text TEXT -o FILE"), std::string::npos);
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Start, NoDisplayTest,
    testing::Values(NoDisplayCase{"NoDisplaySet", {}},
                    NoDisplayCase{"DisplayThatCannotBeOpened", {"DISPLAY=:7391"}},
                    NoDisplayCase{"UnknownWindowSystem", {"QT_QPA_PLATFORM=no-such-system"}}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::app
