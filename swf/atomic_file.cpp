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

  void Write(std::span<const uint8_t> bytes) {
    if (fchmod(fd_, NewFileMode()) != 0) throw vq::IoError(errno);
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
  TemporaryFile temporary(path);
  temporary.Write(bytes);
  temporary.RenameTo(path);
  // The rename is only durable once the folder's entry is on the disk; a failure here no
  // longer endangers either file, so it is not reported.
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

}  // namespace swf
