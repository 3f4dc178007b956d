#include "swf/atomic_file.h"

#include "io/io_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

#include <vector>

namespace swf {
namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a newly created file gets: read and write for all, less the process's umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Where the bytes really go: a symbolic link is followed, so that the link stays. A target
// that exists but is no regular file (a device, a folder) is not replaced.
struct Target {
  std::string path;
  mode_t mode;
};

Target ResolveTarget(const std::string& path) {
  Target target{path, NewFileMode()};
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return target;  // a new file
  if (S_ISLNK(status.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      target.path = real;
      std::free(real);
    }
    if (stat(target.path.c_str(), &status) != 0) return target;  // a link to a new file
  }
  if (S_ISDIR(status.st_mode)) throw vq::IoError(EISDIR);
  if (!S_ISREG(status.st_mode)) throw vq::IoError(EINVAL);
  target.mode = status.st_mode & 07777;
  return target;
}

// Owns the temporary file until it has been renamed.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    // A short name of its own, so that a target name near the length limit still works.
    std::string name = FolderOf(target) + "/.velloran-XXXXXX";
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    fd_ = mkstemp(buffer.data());
    if (fd_ < 0) throw vq::IoError(errno);
    path_.assign(buffer.data());
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void Write(std::span<const uint8_t> bytes, mode_t mode) {
    if (fchmod(fd_, mode) != 0) throw vq::IoError(errno);
    while (!bytes.empty()) {
      const ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        throw vq::IoError(errno);
      }
      bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    if (fsync(fd_) != 0) throw vq::IoError(errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) throw vq::IoError(errno);
  }

  void RenameTo(const std::string& target) {
    if (rename(path_.c_str(), target.c_str()) != 0) throw vq::IoError(errno);
    path_.clear();
  }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace

void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  const Target target = ResolveTarget(path);
  TemporaryFile temporary(target.path);
  temporary.Write(bytes, target.mode);
  temporary.RenameTo(target.path);
  // The rename is only durable once the folder's entry is on the disk; a failure here no
  // longer endangers either file, so it is not reported.
  const int folder = open(FolderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace swf
