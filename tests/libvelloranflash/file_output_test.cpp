// writeMovie's file handling: a failed write reports the run-time's message and leaves the
// file that stood at the target as it was.
#include "libvelloranflash/velloranflash.h"
#include "tests/support/files.h"
#include "tests/support/glyph_params.h"
#include "tests/support/swf_reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Old content that is distinct from any movie, so a test can tell whether the target was touched.
const std::string kOldContent = "the movie of the previous build";

using vq::test::ReadFile;
using vq::test::WriteFile;

class FileOutputTest : public testing::Test {
 protected:
  // Builds a one-frame movie with one glyph shape placed, so each test only chooses where
  // writeMovie writes it.
  void SetUp() override {
    createMovie(25);
    setBkColor(0, 0, 255);
    const int32_t id = makeShape("DejaVu Sans", 'W', 16, vq::test::kGlyphParams.data());
    const std::array<int32_t, 18> block = {1, 100, 100, 0, 0, 0, 10, 10, 0,
                                           0, 0,   0,   0, 0, 0, 0,  0,  0};
    transformObject(id, id, block.data());
    showFrame();
    ASSERT_EQ(flashLastError(), nullptr);
  }
  void TearDown() override {
    // Detaches the mount lazily, so the folder underneath is back in place before the temporary
    // folder member is destroyed.
    if (mounted_) umount2(folder_.path().c_str(), MNT_DETACH);
  }

  const char* WriteTo(const fs::path& path) {
    // writeMovie reports failure only through flashLastError, which is null after a successful
    // write.
    writeMovie(path.c_str(), 300, 150, 25, 0);
    return flashLastError();
  }

  // A small memory file system over the test folder, or a skipped test where the system
  // does not let this process mount one.
  bool MountTmpfs(const char* size) {
    // mount fails when this process may not mount file systems. mounted_ records that TearDown
    // must undo the mount.
    if (mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, size) != 0) return false;
    mounted_ = true;
    return true;
  }

  // Only the target itself (no temporary file left behind) is in the folder.
  void ExpectOnly(const fs::path& target) {
    // Any entry other than the target fails the test, such as a scratch file left by a failed
    // write.
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      EXPECT_EQ(entry.path(), target) << "left behind: " << entry.path();
    }
  }

  vq::test::TempFolder folder_;
  bool mounted_ = false;
};

TEST_F(FileOutputTest, AMissingFolderIsFileNotFound) {
  EXPECT_STREQ(WriteTo(folder_ / "no-such-folder" / "movie.swf"), "File not found");
  // The failing write must not create the missing folder either.
  EXPECT_FALSE(fs::exists(folder_ / "no-such-folder"));
}

TEST_F(FileOutputTest, AnExistingFileIsReplacedWholeAndKeepsItsPermissions) {
  const fs::path target = folder_ / "movie.swf";
  WriteFile(target, kOldContent);
  chmod(target.c_str(), 0640);
  EXPECT_EQ(WriteTo(target), nullptr);
  const vq::test::ReadMovie movie = vq::test::ParseMovieFile(target.string());
  EXPECT_EQ(movie.frameCount, 1);
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  ExpectOnly(target);
}

// The write goes through to real.swf, and link.swf is still a link afterwards.
TEST_F(FileOutputTest, ALinkIsFollowedAndKept) {
  const fs::path real = folder_ / "real.swf";
  const fs::path link = folder_ / "link.swf";
  WriteFile(real, kOldContent);
  fs::create_symlink(real, link);
  EXPECT_EQ(WriteTo(link), nullptr);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(vq::test::ParseMovieFile(real.string()).frameCount, 1);
}

TEST_F(FileOutputTest, AFolderOrADeviceAtTheTargetIsNotReplaced) {
  const fs::path folder = folder_ / "movie.swf";
  fs::create_directory(folder);
  // A directory and a FIFO at the target are both refused with "Invalid filename", and both stay
  // as they were.
  EXPECT_STREQ(WriteTo(folder), "Invalid filename");
  EXPECT_TRUE(fs::is_directory(folder));

  const fs::path pipe = folder_ / "pipe.swf";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_STREQ(WriteTo(pipe), "Invalid filename");
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(FileOutputTest, AReadOnlyFolderIsAccessDeniedAndTheOldFileStays) {
  const fs::path target = folder_ / "movie.swf";
  // Root ignores the folder's 0555 bits, so for root the test remounts a tmpfs read-only instead.
  // Other users are stopped by chmod.
  if (geteuid() == 0) {
    // Permission bits do not stop the superuser: a read-only mount does.
    if (!MountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a file system here";
    WriteFile(target, kOldContent);
    ASSERT_EQ(mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"),
              0);
  } else {
    WriteFile(target, kOldContent);
    chmod(folder_.path().c_str(), 0555);
  }
  EXPECT_STREQ(WriteTo(target), "File access denied");
  // Gives back write permission so the folder can be emptied and removed after the test.
  chmod(folder_.path().c_str(), 0755);
  EXPECT_EQ(ReadFile(target), kOldContent);
  ExpectOnly(target);
}

TEST_F(FileOutputTest, AFullDiskIsDiskFullAndTheOldFileStays) {
  if (!MountTmpfs("size=64k")) GTEST_SKIP() << "cannot mount a file system here";
  const fs::path target = folder_ / "movie.swf";
  WriteFile(target, kOldContent);
  {
    // Fill every free block.
    const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    // Writes 4096-byte blocks until write fails, which on the 64 KiB tmpfs must be ENOSPC. The
    // target already holds its old content.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }
  EXPECT_STREQ(WriteTo(target), "Disk full");
  EXPECT_EQ(ReadFile(target), kOldContent);
  // Removing the filler frees its blocks, so the next write of the same movie must succeed with
  // one frame.
  fs::remove(folder_ / "filler");
  ExpectOnly(target);
  // With room again, the same movie writes.
  EXPECT_EQ(WriteTo(target), nullptr);
  EXPECT_EQ(vq::test::ParseMovieFile(target.string()).frameCount, 1);
}

}  // namespace
