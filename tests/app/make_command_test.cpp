#include "app/make_command.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int RunMake(std::vector<std::string> args) {
  args.insert(args.begin(), "make");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return RunMakeCommand(static_cast<int>(argv.size()), argv.data());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class MakeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::temp_directory_path() /
        ("vq-make-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(MakeCommandTest, RejectsMalformedOptionsAsUsageErrors) {
  const std::string out = (folder_ / "x").string();
  const std::vector<std::vector<std::string>> cases = {
      {},                              // no -o
      {"-o", out, "--width", "12.5"},  // whole numbers only
      {"-o", out, "--fps", "ten"},
      {"-o", out, "--width", "99999999999"},  // beyond 32 bits
      {"-o", out, "--effect", "Sparkle"},
      {"-o", out, "--effect", "8"},
      {"-o", out, "--bg", "fff"},
      {"-o", out, "--color", "12345g"},
      {"-o", out, "--seed", "-1"},
      {"-o", out, "--seed", "4294967296"},
      {"-o", out, "--frobnicate"},
  };
  for (const auto& args : cases) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunMake(args), 2) << ::testing::PrintToString(args);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(MakeCommandTest, HelpListsTheOptions) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMake({"--help"}), 0);
  const std::string help = ::testing::internal::GetCapturedStdout();
  for (const char* option : {"--text", "--effect", "--seed", "--trace", "--no-loop", "--open"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST_F(MakeCommandTest, WritesMoviePageAndTraceThatRepeatWithTheSeed) {
  const std::string movie = (folder_ / "clip.txt").string();
  for (const char* trace : {"t1.txt", "t2.txt"}) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunMake({"--text", "Héllo", "--effect", "wave three", "--seed", "1", "--bg", "336699",
                       "--color", "ff0000", "--no-loop", "--trace", (folder_ / trace).string(),
                       "-o", movie}),
              0);
    ::testing::internal::GetCapturedStdout();
  }
  EXPECT_TRUE(fs::exists(folder_ / "clip.swf"));
  const std::string page = ReadFile(folder_ / "temp.html");
  EXPECT_NE(page.find("VALUE=false>"), std::string::npos);
  const std::string trace = ReadFile(folder_ / "t1.txt");
  EXPECT_EQ(trace, ReadFile(folder_ / "t2.txt"));
  EXPECT_EQ(trace.rfind("createMovie 25\nsetBkColor 51 102 153\n", 0), 0u);
  // é is byte 233 of the code page; the colour red reaches positions 8 to 10.
  EXPECT_NE(trace.find("makeShape \"Arial\" 233 16 0 0 300 150 3 1 6 255 0 0 255 10 0 0 0 -> "),
            std::string::npos);
  EXPECT_NE(trace.find("\nwriteMovie \"" + (folder_ / "clip.swf").string() + "\" 300 150 25 0\n"),
            std::string::npos);
}

TEST_F(MakeCommandTest, PassesOutOfRangeValuesOnUnchanged) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RunMake({"--width", "5000", "--fps", "0", "--effect", "3", "--trace",
                     (folder_ / "t.txt").string(), "-o", (folder_ / "x").string()}),
            0);
  ::testing::internal::GetCapturedStdout();
  const std::string trace = ReadFile(folder_ / "t.txt");
  EXPECT_EQ(trace.rfind("createMovie 0\n", 0), 0u);
  EXPECT_NE(trace.find(" 0 0 5000 150 3 1 6 "), std::string::npos);
}

TEST_F(MakeCommandTest, ReportsAFailedBuildWithTheErrorBoxMessage) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMake({"-o", (folder_ / "missing" / "x").string()}), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "File not found.\n");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(MakeCommandTest, ATraceThatCannotBeWrittenIsAFailure) {
  const std::string movie = (folder_ / "x").string();
  // A device that is always full, and a full file system.
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMake({"--trace", "/dev/full", "-o", movie}), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Disk full.\n");

  const fs::path small = folder_ / "small";
  fs::create_directory(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8k") != 0) {
    GTEST_SKIP() << "cannot mount a file system here";
  }
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMake({"--trace", (small / "trace.txt").string(), "-o", movie}), 1);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Disk full.\n");
  EXPECT_TRUE(fs::is_empty(small));
  umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
