#include "app/batch/claimed_files.h"

#include <gtest/gtest.h>

#include <string>

namespace vq::batch {
namespace {

// Enough files to grow the table several times over: each keeps the row that named it first.
TEST(ClaimedFiles, EachFileKeepsItsFirstRowThroughGrowth) {
  ClaimedFiles claimed;
  const auto file = [](int n) { return "/out/" + std::to_string(n) + "/movie.swf"; };
  for (int n = 0; n < 5000; ++n) {
    ASSERT_FALSE(claimed.Owner(file(n))) << n;
    claimed.Claim(file(n), n + 1);
  }
  for (int n = 0; n < 5000; ++n) {
    claimed.Claim(file(n), 99999);  // a later row takes nothing
    ASSERT_EQ(claimed.Owner(file(n)), n + 1) << n;
  }
  EXPECT_FALSE(claimed.Owner("/out/5000/movie.swf"));
  EXPECT_FALSE(claimed.Owner("/out/1/movie.SWF"));
}

}  // namespace
}  // namespace vq::batch
