// A file an encoder streams out replaces its target whole, and a process killed while it
// streams leaves nothing behind.
#include "io/replace_file_stream.h"
#include "io/io_error.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ReplaceFileFromStreamTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vq-stream-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    target_ = folder_ / "movie.mp4";
    std::ofstream(target_) << "old";
  }
  void TearDown() override { fs::remove_all(folder_); }

  int FilesInFolder() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_, target_;
};

TEST_F(ReplaceFileFromStreamTest, WhatTheWriterWroteAndSoughtReplacesTheTarget) {
  vq::ReplaceFileFromStream(target_.string(), [](const std::string& scratch) {
    // As a muxer does: write, go back to fill in a header, read it back.
    std::fstream file(scratch, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    file << "....body";
    file.seekp(0);
    file << "head";
    file.seekg(0);
    std::string head(4, ' ');
    file.read(head.data(), 4);
    EXPECT_EQ(head, "head");
  });
  EXPECT_EQ(Read(target_), "headbody");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ReplaceFileFromStreamTest, AWriterThatThrowsLeavesTheOldFile) {
  EXPECT_THROW(vq::ReplaceFileFromStream(target_.string(),
                                         [](const std::string& scratch) {
                                           std::ofstream(scratch) << "half a movie";
                                           throw std::runtime_error("cancelled");
                                         }),
               std::runtime_error);
  EXPECT_EQ(Read(target_), "old");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ReplaceFileFromStreamTest, AKillWhileWritingLeavesNothingBehind) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    vq::ReplaceFileFromStream(target_.string(), [](const std::string& scratch) {
      std::ofstream(scratch) << std::string(1 << 20, 'x') << std::flush;
      raise(SIGKILL);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Read(target_), "old");
  EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(ReplaceFileFromStreamTest, AFolderThatDoesNotExistFailsBeforeTheWriterRuns) {
  bool ran = false;
  try {
    vq::ReplaceFileFromStream((folder_ / "none" / "a.gif").string(),
                              [&](const std::string&) { ran = true; });
    ADD_FAILURE() << "no error";
  } catch (const vq::IoError& error) {
    EXPECT_EQ(std::string(error.what()), vq::IoError(ENOENT).what());
  }
  EXPECT_FALSE(ran);
}

}  // namespace
