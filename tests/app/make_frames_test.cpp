// make's pictures of the frames, and its warning about a text that does not fit.
#include "app/make_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct MakeRun {
  int status;
  std::string out, err;
};

MakeRun RunMake(std::vector<std::string> args) {
  args.insert(args.begin(), "make");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunMakeCommand(static_cast<int>(argv.size()), argv.data());
  std::string out = ::testing::internal::GetCapturedStdout();
  return {status, out, ::testing::internal::GetCapturedStderr()};
}

class MakeFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("vq-frames-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(MakeFramesTest, WarnsWhenTheTextDoesNotFitButStillWritesTheMovie) {
  const std::string movie = (folder_ / "m").string();
  struct Case {
    std::vector<std::string> args;
    std::string warning;  // "" for none
  };
  const Case cases[] = {
      {{"--text", "Hi"}, ""},
      {{"--text", "A long line that cannot fit", "--width", "100"}, "is wider than the movie"},
      {{"--text", "Hi", "--size", "200"}, "is taller than the movie"},
      {{"--text", "Hi", "--width", "5", "--height", "5"}, "is wider and taller than the movie"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seed", "1", "-o", movie});
    const MakeRun run = RunMake(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(movie + ".swf"));
    if (c.warning.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.err.rfind("warning: the text (", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    }
  }
}

}  // namespace
