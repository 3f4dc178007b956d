#include "page/xdg_opener.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace vq::page {

namespace fs = std::filesystem;

namespace {

using test::ReadFile;

/// Waits (up to ten seconds) until condition holds; returns whether it did.
template <typename Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 1000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

/// A folder holding a stand-in "xdg-open" that is put first on PATH for the test. The stand-in
/// records its process id and arguments, then stays alive until released, like a viewer.
class XdgOpenerTest : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path tool = folder_ / "bin" / "xdg-open";
    fs::create_directory(folder_ / "bin");
    std::ofstream(tool) << "#!/bin/sh\n"
                        << "cd '" << folder_.path().string() << "'\n"
                        << "printf '%s\\n%s\\n%s' \"$$\" \"$#\" \"$1\" > args.part\n"
                        << "mv args.part args\n"
                        << "i=0\n"
                        << "while [ ! -e release ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); "
                           "done\n"
                        << ": > done\n";
    fs::permissions(tool, fs::perms::owner_all);
    savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((folder_ / "bin").string() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    std::ofstream(folder_ / "release");
    if (fs::exists(folder_ / "args")) Eventually([&] { return fs::exists(folder_ / "done"); });
  }

  test::TempFolder folder_;
  std::string savedPath_;
};

TEST_F(XdgOpenerTest, HandsThePathOverAsOneArgumentWithoutWaiting) {
  const std::string path = "/tmp/my \"movies\"; $HOME `x` 'y'/temp.html";
  XdgOpener().Open(path);
  EXPECT_FALSE(fs::exists(folder_ / "done")) << "Open waited for the viewer";

  ASSERT_TRUE(Eventually([&] { return fs::exists(folder_ / "args"); }));
  const std::string args = ReadFile(folder_ / "args");
  const size_t firstBreak = args.find('\n');
  const size_t secondBreak = args.find('\n', firstBreak + 1);
  ASSERT_NE(secondBreak, std::string::npos);
  EXPECT_EQ(args.substr(firstBreak + 1, secondBreak - firstBreak - 1), "1");
  EXPECT_EQ(args.substr(secondBreak + 1), path);

  // Once the stand-in ends, it is reaped: no zombie stays in the process table.
  const fs::path process = "/proc/" + args.substr(0, firstBreak);
  std::ofstream(folder_ / "release");
  EXPECT_TRUE(Eventually([&] { return !fs::exists(process); })) << process << " left behind";
}

TEST_F(XdgOpenerTest, MissingToolIsNotAnError) {
  setenv("PATH", (folder_ / "empty").string().c_str(), 1);
  XdgOpener().Open("/tmp/temp.html");
  EXPECT_FALSE(fs::exists(folder_ / "args"));
}

}  // namespace
}  // namespace vq::page
