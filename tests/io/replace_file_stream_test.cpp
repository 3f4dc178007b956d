// A file an encoder streams out replaces its target whole, written once: the scratch file the
// encoder fills is the file that takes the target's name. A process killed while it streams
// leaves nothing behind.
#include "io/replace_file_stream.h"
#include "io/io_error.h"
#include "io/replace_file.h"
#include "tests/support/expect_throw.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <stdexcept>
#include <string>

namespace vq::io {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

using Writer = std::function<void(const std::string&)>;
using ReplaceFromStream = void (*)(const std::string&, const Writer&);

// One way to replace a file from a stream, with the name that labels its instances of the
// parameterized tests.
struct Strategy {
  const char* name;
  ReplaceFromStream replace;
};

void PrintTo(const Strategy& strategy, std::ostream* out) { *out << strategy.name; }

// An unnamed scratch file where the file system has them, a hidden named one where it has not.
const Strategy kStrategies[] = {{"Unnamed", io::ReplaceFileFromStream},
                                {"Named", io::detail::ReplaceFileFromStreamThroughNamedTemporary}};

// Gives the inode number of whatever the path names, or 0 when stat fails. Equal inode numbers
// show that one file took over the other's name, rather than receiving a copy of its bytes.
ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

class ReplaceFileFromStreamTest : public testing::TestWithParam<Strategy> {
 public:
  // Every test starts with movie.mp4 holding "old", which is why that name appears in every
  // expected listing of the folder.
  void SetUp() override {
    target_ = folder_ / "movie.mp4";
    WriteFile(target_, "old");
  }

  void Replace(const fs::path& path, const Writer& write) { GetParam().replace(path, write); }

 protected:
  test::TempFolder folder_;
  fs::path target_;
};

TEST_P(ReplaceFileFromStreamTest, WhatTheWriterWroteAndSoughtReplacesTheTarget) {
  // The writer gets a scratch path, not a stream. It writes "....body", overwrites the first four
  // bytes with "head" and reads them back, so the scratch file must allow seeking and reading, and
  // the target must end as "headbody".
  Replace(target_, [](const std::string& scratch) {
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
  EXPECT_EQ(ReadFile(target_), "headbody");
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"movie.mp4"});
}

TEST_P(ReplaceFileFromStreamTest, TheScratchFileBecomesTheTargetWithTheOldFilesMode) {
  // Its bytes are never copied: a movie needs room on the disk for itself alone.
  const fs::path fresh = folder_ / "new.gif";
  chmod(target_.c_str(), 0640);
  // Runs once over an existing target with mode 0640 and once over a name that does not exist yet.
  // In both runs, the inode seen inside the writer must be the one at the path afterwards.
  for (const fs::path& path : {target_, fresh}) {
    ino_t written = 0;
    Replace(path, [&](const std::string& scratch) {
      WriteFile(scratch, "movie");
      written = InodeOf(scratch);
    });
    EXPECT_EQ(InodeOf(path), written) << path;
    EXPECT_EQ(ReadFile(path), "movie") << path;
  }
  struct stat status {};
  ASSERT_EQ(stat(target_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"movie.mp4", "new.gif"}));
}

TEST_P(ReplaceFileFromStreamTest, ALinkLeadsTheScratchFileToTheLinkedFilesFolder) {
  fs::create_directory(folder_ / "real");
  WriteFile(folder_ / "real" / "clip.webm", "old");
  // The link is relative, so the scratch file must be made beside real/clip.webm. Afterwards real
  // must hold exactly one entry, and the link must still be a link.
  fs::create_symlink("real/clip.webm", folder_ / "clip.webm");
  ino_t written = 0;
  Replace(folder_ / "clip.webm", [&](const std::string& scratch) {
    WriteFile(scratch, "through the link");
    written = InodeOf(scratch);
  });
  EXPECT_TRUE(fs::is_symlink(folder_ / "clip.webm"));
  EXPECT_EQ(ReadFile(folder_ / "real" / "clip.webm"), "through the link");
  EXPECT_EQ(InodeOf(folder_ / "real" / "clip.webm"), written);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), {}), 1);
}

TEST_P(ReplaceFileFromStreamTest, AFileThatAppearsWhileTheStreamIsWrittenIsReplaced) {
  const fs::path fresh = folder_ / "clip.gif";
  // The writer itself creates clip.gif in the middle of the stream. The streamed file must still
  // win, and no scratch file may be left.
  Replace(fresh, [&](const std::string& scratch) {
    WriteFile(scratch, "the movie");
    WriteFile(fresh, "another writer's file");
  });
  EXPECT_EQ(ReadFile(fresh), "the movie");
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"movie.mp4", "clip.gif"}));
}

TEST_P(ReplaceFileFromStreamTest, AWriterThatThrowsLeavesTheOldFile) {
  // The writer's exception comes out of Replace unchanged, and the scratch file holding half a
  // movie is gone afterwards.
  EXPECT_THROW(Replace(target_,
                       [](const std::string& scratch) {
                         WriteFile(scratch, "half a movie");
                         throw std::runtime_error("cancelled");
                       }),
               std::runtime_error);
  EXPECT_EQ(ReadFile(target_), "old");
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"movie.mp4"});
}

TEST_P(ReplaceFileFromStreamTest, AnInterruptWhileWritingLeavesNothingBehind) {
  // The death test runs the write in a child, which writes 1 MiB and then dies of SIGTERM's
  // default action. The parent then finds the old file and no scratch file.
  EXPECT_EXIT(Replace(target_,
                      [](const std::string& scratch) {
                        WriteFile(scratch, std::string(1 << 20, 'x'));
                        raise(SIGTERM);
                      }),
              testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(ReadFile(target_), "old");
  EXPECT_EQ(folder_.Names(), std::set<std::string>{"movie.mp4"});
}

TEST_P(ReplaceFileFromStreamTest, AnotherFileIsWrittenWhileTheStreamIsWritten) {
  // As the window does: a movie built while an export streams out in the background.
  Replace(target_, [&](const std::string& scratch) {
    WriteFile(scratch, "the export");
    // A second replacement, into clip.swf with no bytes, runs on another thread while the outer
    // stream is still open. It must finish within 20 seconds for the outer writer to pass.
    std::future<void> build = std::async(std::launch::async, [&] {
      io::detail::ReplaceFileThroughNamedTemporary((folder_ / "clip.swf").string(),
                                                   std::span<const uint8_t>());
    });
    EXPECT_EQ(build.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  });
  EXPECT_EQ(ReadFile(target_), "the export");
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"movie.mp4", "clip.swf"}));
}

TEST_P(ReplaceFileFromStreamTest, AFolderThatDoesNotExistFailsBeforeTheWriterRuns) {
  bool ran = false;
  // The missing folder is reported as an IoError carrying ENOENT's message, and ran stays false
  // because the writer is never called.
  EXPECT_THROW_MSG(Replace(folder_ / "none" / "a.gif", [&](const std::string&) { ran = true; }),
                   io::IoError, io::IoError(ENOENT).what());
  EXPECT_FALSE(ran);
}

// In a child process, as a user who may write the linked file but not the link's folder:
// exits 0 when the file is written through the link.
void WriteThroughLinkUnprivileged(ReplaceFromStream replace, const fs::path& link) {
  // std::_Exit ends the child without exit handlers or destructors. Exit code 0 is reached only if
  // replace returned, because an exception escaping it would end the child some other way.
  test::BecomeUnprivileged();
  replace(link, [](const std::string& scratch) { WriteFile(scratch, "through the link"); });
  std::_Exit(0);
}

TEST_P(ReplaceFileFromStreamTest, ALinkInAFolderTheUserMayNotWriteLeadsToOneTheyMay) {
  // The child's exit code tells whether the write through the link went through. The parent then
  // reads the linked file under open for the new text.
  const fs::path link = test::LinkInLockedFolder(folder_);
  EXPECT_EXIT(WriteThroughLinkUnprivileged(GetParam().replace, link), testing::ExitedWithCode(0),
              "");
  EXPECT_EQ(ReadFile(folder_ / "open" / "clip.gif"), "through the link");
}

TEST(ReplaceFileFromStreamKillTest, AKillWhileWritingLeavesNothingBehind) {
  const test::TempFolder folder;
  WriteFile(folder / "movie.mp4", "old");
  // Uses a plain fork rather than a death test, because SIGKILL cannot be caught. The parent
  // waits, asserts that the child died of a signal, and then checks that only the old movie.mp4
  // remains.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    io::ReplaceFileFromStream((folder / "movie.mp4").string(), [](const std::string& scratch) {
      WriteFile(scratch, std::string(1 << 20, 'x'));
      raise(SIGKILL);
    });
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(folder / "movie.mp4"), "old");
  EXPECT_EQ(folder.Names(), std::set<std::string>{"movie.mp4"});
}

// Each parameterized test runs once per strategy, and the lambda names each instance Unnamed or
// Named.
INSTANTIATE_TEST_SUITE_P(Strategies, ReplaceFileFromStreamTest, testing::ValuesIn(kStrategies),
                         [](const testing::TestParamInfo<Strategy>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace vq::io
