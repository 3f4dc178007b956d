// The one way the program writes a file: whole or not at all, through links, keeping the
// replaced file's permissions, and leaving nothing behind when the process is stopped.
#include "io/replace_file.h"
#include "io/io_error.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vq::io {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "the file of the previous build";
const std::string kNew(64 * 1024, 'n');  // larger than one page of the file system's cache

using Replace = void (*)(const std::string&, std::span<const uint8_t>);

struct Strategy {
  const char* name;
  Replace replace;
};

void PrintTo(const Strategy& strategy, std::ostream* out) { *out << strategy.name; }

// Both ways of reaching the target's name: an unnamed temporary file where the file system
// has them, a hidden named one where it has not.
const Strategy kStrategies[] = {{"Unnamed", io::ReplaceFile},
                                {"Named", io::detail::ReplaceFileThroughNamedTemporary}};

class ReplaceFileTest : public testing::TestWithParam<Strategy> {
 public:
  // The error's message, or empty when the file was written.
  std::string Write(const fs::path& path, const std::string& text = kNew) {
    try {
      GetParam().replace(path,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const io::IoError& error) {
      return error.what();
    }
    return "";
  }

 protected:
  std::set<std::string> Contents() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  static mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  test::TempFolder folder_;
};

TEST_P(ReplaceFileTest, WritesANewFileWithTheUsualModeAndNothingBeside) {
  const mode_t mask = umask(022);
  EXPECT_EQ(Write(folder_ / "movie.swf"), "");
  umask(mask);
  EXPECT_EQ(test::ReadFile(folder_ / "movie.swf"), kNew);
  EXPECT_EQ(ModeOf(folder_ / "movie.swf"), 0644u);
  EXPECT_EQ(Contents(), std::set<std::string>{"movie.swf"});
}

TEST_P(ReplaceFileTest, ReplacesAFileWholeKeepingItsMode) {
  const fs::path target = folder_ / "movie.swf";
  test::WriteFile(target, kOld);
  chmod(target.c_str(), 0640);
  EXPECT_EQ(Write(target), "");
  EXPECT_EQ(test::ReadFile(target), kNew);
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Contents(), std::set<std::string>{"movie.swf"});
}

TEST_P(ReplaceFileTest, KeepsTheOwnerAndGroupOfTheReplacedFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
  const fs::path target = folder_ / "movie.swf";
  test::WriteFile(target, kOld);
  ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
  chmod(target.c_str(), 0664);
  EXPECT_EQ(Write(target), "");
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
}

TEST_P(ReplaceFileTest, RefusesAFileNobodyMayWrite) {
  // Even the superuser, whom permission bits do not stop, keeps a write-protected file.
  const fs::path target = folder_ / "movie.swf";
  test::WriteFile(target, kOld);
  chmod(target.c_str(), 0444);
  EXPECT_EQ(Write(target), "File access denied");
  EXPECT_EQ(test::ReadFile(target), kOld);
  EXPECT_EQ(Contents(), std::set<std::string>{"movie.swf"});
}

// In a child process, as the unprivileged user "nobody": exits 0 when a file of its own is
// written beside the target and the target itself is refused.
void WriteAsNobody(ReplaceFileTest& test, const fs::path& target) {
  if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(2);
  if (test.Write(target.parent_path() / "own.swf") != "") std::_Exit(3);
  std::_Exit(test.Write(target) == "File access denied" ? 0 : 4);
}

TEST_P(ReplaceFileTest, RefusesAnotherUsersFileInASharedFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a second user to write as";
  // The folder lets anyone make files, so only the file's own permission can refuse.
  chmod(folder_.path().c_str(), 0777);
  const fs::path target = folder_ / "movie.swf";
  test::WriteFile(target, kOld);
  chmod(target.c_str(), 0644);
  EXPECT_EXIT(WriteAsNobody(*this, target), testing::ExitedWithCode(0), "");
  EXPECT_EQ(test::ReadFile(target), kOld);
  EXPECT_EQ(test::ReadFile(folder_ / "own.swf"), kNew);
  EXPECT_EQ(Contents(), (std::set<std::string>{"movie.swf", "own.swf"}));
}

TEST_P(ReplaceFileTest, FollowsLinksAndKeepsThem) {
  fs::create_directory(folder_ / "real");
  test::WriteFile(folder_ / "real" / "old.swf", kOld);
  fs::create_symlink("real/old.swf", folder_ / "working");
  fs::create_symlink("real/new.swf", folder_ / "dangling");
  fs::create_symlink("dangling", folder_ / "chain");
  fs::create_symlink(folder_ / "loop", folder_ / "loop");

  EXPECT_EQ(Write(folder_ / "working", "through the working link"), "");
  EXPECT_EQ(test::ReadFile(folder_ / "real" / "old.swf"), "through the working link");
  // A dangling link names the file to create, by way of another link too.
  EXPECT_EQ(Write(folder_ / "chain", "through the chain"), "");
  EXPECT_EQ(test::ReadFile(folder_ / "real" / "new.swf"), "through the chain");
  EXPECT_EQ(Write(folder_ / "loop"), "I/O error 40");  // the links never end (ELOOP)

  for (const char* link : {"working", "dangling", "chain", "loop"}) {
    EXPECT_TRUE(fs::is_symlink(folder_ / link)) << link;
  }
  EXPECT_EQ(Contents(), (std::set<std::string>{"real", "working", "dangling", "chain", "loop"}));
  EXPECT_EQ(fs::directory_iterator(folder_ / "real")->path().parent_path(), folder_ / "real");
}

TEST_P(ReplaceFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothing) {
  const fs::path target = folder_ / "movie.swf";
  test::WriteFile(target, kOld);
  std::string message;
  {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit lowered = saved;
    lowered.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &lowered);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    message = Write(target);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
  }
  EXPECT_EQ(message, "Disk full");
  EXPECT_EQ(test::ReadFile(target), kOld);
  EXPECT_EQ(Contents(), std::set<std::string>{"movie.swf"});
}

// Runs the write in a child process that the kernel stops in the middle of it: the file grows
// past the size limit, and SIGXFSZ arrives while the temporary file is being written.
void WriteUntilStopped(const Replace replace, const fs::path& target) {
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
  replace(target, std::span(reinterpret_cast<const uint8_t*>(kNew.data()), kNew.size()));
  std::_Exit(0);  // not reached: the write is stopped
}

// The same, with the signal `stopWith` arriving just then (Ctrl-C, kill, a closed terminal).
int stopWith = 0;
void WriteUntilInterrupted(const Replace replace, const fs::path& target) {
  std::signal(SIGXFSZ, [](int) { raise(stopWith); });
  WriteUntilStopped(replace, target);
}

TEST_P(ReplaceFileTest, AnInterruptedWriteLeavesNothingBehind) {
  const fs::path target = folder_ / "movie.swf";
  test::WriteFile(target, kOld);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    stopWith = signal;
    EXPECT_EXIT(WriteUntilInterrupted(GetParam().replace, target), testing::KilledBySignal(signal),
                "");
    EXPECT_EQ(test::ReadFile(target), kOld) << strsignal(signal);
    EXPECT_EQ(Contents(), std::set<std::string>{"movie.swf"}) << strsignal(signal);
  }
}

// The names that appeared in a folder while it was watched, in order.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~FolderWatch() { close(fd_); }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  std::vector<std::string> NamesSeen() const {
    alignas(inotify_event) char buffer[4096];
    std::vector<std::string> names;
    for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        names.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

TEST(ReplaceFileNamingTest, ANewFileNeverHasAnotherName) {
  // Nothing to replace: a kill at any moment leaves either no file or the whole new one.
  const test::TempFolder folder;
  const FolderWatch watch(folder.path());
  io::ReplaceFile((folder / "movie.swf").string(), kNew);
  EXPECT_EQ(watch.NamesSeen(), std::vector<std::string>{"movie.swf"});
  EXPECT_EQ(test::ReadFile(folder / "movie.swf"), kNew);
}

TEST(ReplaceFileKillTest, AProcessKilledDuringTheWriteLeavesNothingBehind) {
  const test::TempFolder folder;
  test::WriteFile(folder / "movie.swf", kOld);
  // Death by a signal the process cannot catch, as SIGKILL is: the default action of SIGXFSZ.
  EXPECT_EXIT(WriteUntilStopped(io::ReplaceFile, folder / "movie.swf"),
              testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(test::ReadFile(folder / "movie.swf"), kOld);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Strategies, ReplaceFileTest, testing::ValuesIn(kStrategies),
                         [](const testing::TestParamInfo<Strategy>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace vq::io
