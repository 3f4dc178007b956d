#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "io/io_error.h"
#include "page/embed_page.h"
#include "tests/support/expect_throw.h"
#include "tests/support/files.h"
#include "tests/support/recording_opener.h"

namespace vq::page {

namespace fs = std::filesystem;

namespace {

using test::RecordingOpener;

using test::ReadFile;
using test::WriteFile;

/// Lowers the largest file this process may write, so that a write runs out of room the way
/// it does on a full disk; SIGXFSZ is ignored meanwhile so the write fails instead.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
  }

 private:
  rlimit saved_{};
  void (*savedHandler_)(int) = nullptr;
};

class WriteEmbedPageTest : public testing::Test {
 protected:
  std::set<std::string> FolderContents() const { return folder_.Names(); }

  test::TempFolder folder_;
  RecordingOpener opener_;
};

TEST_F(WriteEmbedPageTest, WritesThePageBesideTheMovieAndOpensIt) {
  const std::string movie = (folder_ / "hello.swf").string();
  WriteEmbedPage(movie, 300, 150, true, opener_);

  const std::string page = ReadFile(folder_ / "temp.html");
  EXPECT_EQ(page, "<html>\r\n" + BuildEmbedHtml(movie, 300, 150, true) + "\r\n</html>\r\n");
  EXPECT_EQ(page.substr(0, 10), "<html>\r\n  ");  // no byte-order mark
  EXPECT_EQ(opener_.opened, std::vector<std::string>{(folder_ / "temp.html").string()});
  EXPECT_EQ(FolderContents(), std::set<std::string>{"temp.html"});
}

TEST_F(WriteEmbedPageTest, ReplacesAnEarlierPage) {
  WriteFile(folder_ / "temp.html", std::string(5000, 'x'));
  const std::string movie = (folder_ / "second.swf").string();
  WriteEmbedPage(movie, 640, 480, false, opener_);

  EXPECT_EQ(ReadFile(folder_ / "temp.html"),
            "<html>\r\n" + BuildEmbedHtml(movie, 640, 480, false) + "\r\n</html>\r\n");
  EXPECT_EQ(FolderContents(), std::set<std::string>{"temp.html"});
  EXPECT_EQ(opener_.opened.size(), 1u);
}

TEST_F(WriteEmbedPageTest, FollowsALinkedPageAndKeepsItsPermissions) {
  // The page is replaced as the movie is: through the link, with the permissions it had.
  fs::create_directory(folder_ / "pages");
  WriteFile(folder_ / "pages" / "embed.html", "the page of the build before");
  fs::permissions(folder_ / "pages" / "embed.html", fs::perms(0640));
  fs::create_symlink("pages/embed.html", folder_ / "temp.html");
  const std::string movie = (folder_ / "hello.swf").string();
  WriteEmbedPage(movie, 300, 150, true, opener_);

  EXPECT_TRUE(fs::is_symlink(folder_ / "temp.html"));
  EXPECT_EQ(ReadFile(folder_ / "pages" / "embed.html"),
            "<html>\r\n" + BuildEmbedHtml(movie, 300, 150, true) + "\r\n</html>\r\n");
  EXPECT_EQ(fs::status(folder_ / "pages" / "embed.html").permissions(), fs::perms(0640));
}

TEST_F(WriteEmbedPageTest, MissingFolderIsFileNotFound) {
  const std::string movie = (folder_ / "gone" / "hello.swf").string();
  try {
    WriteEmbedPage(movie, 300, 150, true, opener_);
    FAIL() << "no error";
  } catch (const io::IoError& error) {
    EXPECT_STREQ(error.what(), "File not found");
    EXPECT_EQ(error.runTimeCode(), 2);
  }
  EXPECT_TRUE(opener_.opened.empty());
  EXPECT_TRUE(FolderContents().empty());
}

/// A folder this process may not create files in, or empty when none can be had here: a
/// read-only folder of our own, which root ignores, else the kernel's /sys, which refuses
/// new files even to root.
std::string UnwritableFolder(const fs::path& scratch) {
  const fs::path readOnly = scratch / "read-only";
  fs::create_directory(readOnly);
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
  for (const fs::path& candidate : {readOnly, fs::path("/sys")}) {
    const std::string probe = (candidate / ".vq-probe").string();
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      close(fd);
      unlink(probe.c_str());
    } else if (errno == EACCES || errno == EPERM || errno == EROFS) {
      return candidate.string();
    }
  }
  return "";
}

TEST_F(WriteEmbedPageTest, UnwritableFolderIsAccessDenied) {
  const std::string unwritable = UnwritableFolder(folder_.path());
  if (unwritable.empty()) GTEST_SKIP() << "every folder is writable here";
  EXPECT_THROW_MSG(WriteEmbedPage(unwritable + "/hello.swf", 300, 150, true, opener_), io::IoError,
                   "File access denied");
  EXPECT_TRUE(opener_.opened.empty());
  EXPECT_FALSE(fs::exists(unwritable + "/temp.html"));
}

TEST_F(WriteEmbedPageTest, FullDiskKeepsTheEarlierPageAndLeavesNoPartialOne) {
  const std::string earlier = "<html>the page of the build before</html>\r\n";
  WriteFile(folder_ / "temp.html", earlier);
  const std::string movie = (folder_ / "hello.swf").string();

  std::string message;
  {
    // Room for the first bytes only: the page's write starts, then fails half-way.
    FileSizeLimit limit(100);
    try {
      WriteEmbedPage(movie, 300, 150, true, opener_);
    } catch (const io::IoError& error) {
      message = error.what();
    }
  }
  EXPECT_EQ(message, "Disk full");
  EXPECT_EQ(ReadFile(folder_ / "temp.html"), earlier);
  EXPECT_EQ(FolderContents(), std::set<std::string>{"temp.html"});
  EXPECT_TRUE(opener_.opened.empty());
}

}  // namespace
}  // namespace vq::page
