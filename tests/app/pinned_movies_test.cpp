// The pinned builds: what the movies make writes show must not change.
#include "tests/app/pinned_builds.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PinnedMovies, MakeWritesMoviesThatShowThePinnedFrames) {
  const vqtest::TempFolder folder;
  for (const PinnedBuild& build : PinnedBuilds()) {
    SCOPED_TRACE(build.name);
    std::vector<std::string> args = MakeArgs(build);
    args.insert(args.end(), {"-o", (folder / build.name).string()});
    ASSERT_EQ(vqtest::RunMake(args).status, 0);
    EXPECT_EQ(ShownFramesDigest(ReadBytes(folder / (std::string(build.name) + ".swf"))),
              build.shownFrames);
  }
}

}  // namespace
