#include "io/replace_file.h"

#include "io/interrupt_cleanup.h"
#include "io/io_error.h"
#include "io/path_parts.h"

#include <fcntl.h>
#include <limits.h>  // PATH_MAX
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>  // std::rename
#include <optional>
#include <random>
#include <vector>

namespace vq {
namespace {

// As many links in a row as the kernel itself follows before it gives up.
constexpr int kMostLinksFollowed = 40;

// The mode a newly created file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Where the bytes really go: links followed one by one, so that a dangling link leads to the
// file it names, which is then created.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMostLinksFollowed; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::vector<char> buffer(PATH_MAX);
    const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
    if (length < 0) throw IoError(errno);
    if (static_cast<size_t>(length) == buffer.size()) throw IoError(ENAMETOOLONG);
    const std::string link(buffer.data(), static_cast<size_t>(length));
    path = link.starts_with('/') ? link : FolderPart(path) + link;
  }
  throw IoError(ELOOP);
}

// The file that stands at the target, if any, once it has been found fit to be replaced.
std::optional<struct stat> ExistingFile(const std::string& target) {
  struct stat status {};
  if (lstat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw IoError(errno);
  }
  if (S_ISDIR(status.st_mode)) throw IoError(EISDIR);
  if (!S_ISREG(status.st_mode)) throw IoError(EINVAL);
  // The folder decides whether a name may be replaced; the file's own permission is asked
  // separately, so that a file the user may not write is not swapped for one they may.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw IoError(errno);
  // The superuser passes every permission check: a file that nobody may write was protected
  // on purpose, and is kept.
  if (geteuid() == 0 && (status.st_mode & 0222) == 0) throw IoError(EACCES);
  return status;
}

// A fresh hidden name in the target's folder.
std::string HiddenName(const std::string& target, bool forMkstemp) {
  thread_local std::minstd_rand pick{std::random_device{}()};
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix = "XXXXXX";
  if (!forMkstemp) {
    for (char& letter : suffix) letter = kLetters[pick() % (sizeof kLetters - 1)];
  }
  const std::string name = FolderToOpen(target) + "/.velloran-" + suffix;
  if (name.size() >= PATH_MAX) throw IoError(ENAMETOOLONG);
  return name;
}

// Owns the temporary file until it has taken the target's name.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& target, bool unnamedAllowed) : target_(target) {
    if (unnamedAllowed) {
      fd_ = open(FolderToOpen(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      // Older kernels and some file systems have no unnamed files: fall back to a named one.
      if (fd_ >= 0) return;
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw IoError(errno);
    }
    std::string name = HiddenName(target, true);
    removal_.emplace();
    InterruptsHeld held;
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) throw IoError(errno);
    name_ = name;
    removal_->Remember(name_);
  }

  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!name_.empty()) {
      InterruptsHeld held;
      unlink(name_.c_str());
      removal_->Forget();
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The owner, group and mode of the file it replaces, or a new file's mode.
  void TakeOver(const std::optional<struct stat>& replaced) {
    if (replaced) {
      // Owner and group where the user may give them; the group alone where only that is
      // allowed; else the file becomes the user's, as any new file would.
      if (fchown(fd_, replaced->st_uid, replaced->st_gid) != 0) {
        (void)!fchown(fd_, static_cast<uid_t>(-1), replaced->st_gid);
      }
    }
    // After the owner: a change of owner clears the set-user-ID bit.
    if (fchmod(fd_, replaced ? replaced->st_mode & 07777 : NewFileMode()) != 0) {
      throw IoError(errno);
    }
  }

  void Write(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        throw IoError(errno);
      }
      bytes = bytes.subspan(static_cast<size_t>(written));
    }
    if (fsync(fd_) != 0) throw IoError(errno);
  }

  // Gives the written file the target's name, in one step as readers see it.
  void Rename() {
    if (name_.empty()) LinkUnnamed();
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) throw IoError(errno);
    InterruptsHeld held;
    if (std::rename(name_.c_str(), target_.c_str()) != 0) throw IoError(errno);
    name_.clear();
    removal_->Forget();
  }

 private:
  // An unnamed file gets a hidden name first: a link cannot replace the file at the target.
  void LinkUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    removal_.emplace();
    for (;;) {
      std::string name = HiddenName(target_, false);
      InterruptsHeld held;
      // Through /proc any user may link the file; without /proc only the superuser may.
      if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno == ENOENT && linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
        name_ = name;
        removal_->Remember(name_);
        return;
      }
      if (errno != EEXIST) throw IoError(errno);
    }
  }

  std::string target_;
  int fd_ = -1;
  std::string name_;  // the temporary's name, once it has one
  std::optional<RemovedOnInterrupt> removal_;
};

void Replace(const std::string& path, std::span<const uint8_t> bytes, bool unnamedAllowed) {
  const std::string target = FollowLinks(path);
  const std::optional<struct stat> replaced = ExistingFile(target);
  TemporaryFile temporary(target, unnamedAllowed);
  temporary.TakeOver(replaced);
  temporary.Write(bytes);
  temporary.Rename();
  // The rename is only durable once the folder's entry is on the disk; a failure here no
  // longer endangers either file, so it is not reported.
  const int folder = open(FolderToOpen(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace

void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  Replace(path, bytes, true);
}

void ReplaceFile(const std::string& path, std::string_view text) {
  ReplaceFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void WriteOutput(const std::string& path, std::string_view text) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
    ReplaceFile(path, text);
    return;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw IoError(errno);
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const int failure = errno;
      close(fd);
      throw IoError(failure);
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  if (close(fd) != 0) throw IoError(errno);
}

namespace detail {

void ReplaceFileThroughNamedTemporary(const std::string& path, std::span<const uint8_t> bytes) {
  Replace(path, bytes, false);
}

}  // namespace detail
}  // namespace vq
