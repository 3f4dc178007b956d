#include "io/temporary_file.h"

#include "io/io_error.h"
#include "io/path_parts.h"

#include <fcntl.h>
#include <limits.h>  // PATH_MAX
#include <unistd.h>
#include <cerrno>
#include <cstdio>  // std::rename
#include <random>

namespace vq::io {
namespace {

// The mode a newly created file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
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

}  // namespace

TemporaryFile::TemporaryFile(const std::string& target, bool unnamedAllowed) : target_(target) {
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

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) close(fd_);
  if (!name_.empty()) {
    InterruptsHeld held;
    unlink(name_.c_str());
    removal_->Forget();
  }
}

std::string TemporaryFile::path() const {
  return name_.empty() ? "/proc/self/fd/" + std::to_string(fd_) : name_;
}

void TemporaryFile::Write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw IoError(errno);
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
}

void TemporaryFile::TakeOver(const std::optional<struct stat>& replaced) {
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

void TemporaryFile::TakeName(bool replacing) {
  // Whoever wrote the bytes, through this descriptor or another, they are on the disk first.
  if (fsync(fd_) != 0) throw IoError(errno);
  // A link cannot replace a file; a name taken meanwhile is replaced as any other.
  const bool named = name_.empty() && !replacing && LinkAs(target_);
  if (!named && name_.empty()) LinkHidden();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) throw IoError(errno);
  if (!named) {
    InterruptsHeld held;
    if (std::rename(name_.c_str(), target_.c_str()) != 0) throw IoError(errno);
    name_.clear();
    removal_->Forget();
  }
  // The name is only durable once the folder's entry is on the disk; a failure here no
  // longer endangers either file, so it is not reported.
  const int folder = open(FolderToOpen(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

// Gives the unnamed file a name; false when a file already has it.
bool TemporaryFile::LinkAs(const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  // Through /proc any user may link the file; without /proc only the superuser may.
  if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
      (errno == ENOENT && linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
    return true;
  }
  if (errno != EEXIST) throw IoError(errno);
  return false;
}

// A hidden name for the unnamed file, from which a rename replaces the target.
void TemporaryFile::LinkHidden() {
  removal_.emplace();
  for (;;) {
    std::string name = HiddenName(target_, false);
    InterruptsHeld held;
    if (LinkAs(name)) {
      name_ = name;
      removal_->Remember(name_);
      return;
    }
  }
}

}  // namespace vq::io
