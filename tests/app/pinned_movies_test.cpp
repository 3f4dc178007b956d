// The pinned builds: what the movies make writes show must not change.
#include "app/make_command.h"

#include "tests/app/pinned_builds.h"

#include <gtest/gtest.h>

#include <unistd.h>  // getpid
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

int RunMake(std::vector<std::string> args) {
  args.insert(args.begin(), "make");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return RunMakeCommand(static_cast<int>(argv.size()), argv.data());
}

TEST(PinnedMovies, MakeWritesMoviesThatShowThePinnedFrames) {
  const fs::path folder = fs::temp_directory_path() / ("vq-pinned-" + std::to_string(getpid()));
  fs::create_directories(folder);
  for (const PinnedBuild& build : PinnedBuilds()) {
    SCOPED_TRACE(build.name);
    std::vector<std::string> args = MakeArgs(build);
    args.insert(args.end(), {"-o", (folder / build.name).string()});
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunMake(args), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ShownFramesDigest(ReadBytes(folder / (std::string(build.name) + ".swf"))),
              build.shownFrames);
  }
  fs::remove_all(folder);
}

}  // namespace
