#include "io/replace_file.h"

#include "io/io_error.h"
#include "io/path_parts.h"
#include "io/temporary_file.h"

#include <fcntl.h>
#include <limits.h>  // PATH_MAX
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <optional>
#include <vector>

namespace vq::io {
namespace {

// As many links in a row as the kernel itself follows before it gives up.
constexpr int kMostLinksFollowed = 40;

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

}  // namespace

std::string WrittenFile(std::string path) {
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

void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  detail::ReplaceThroughTemporary(path, true, [&](TemporaryFile& file) { file.Write(bytes); });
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

}  // namespace vq::io

namespace vq::io::detail {

void ReplaceThroughTemporary(const std::string& path, bool unnamedAllowed,
                             const std::function<void(TemporaryFile&)>& fill) {
  const std::string target = WrittenFile(path);
  const std::optional<struct stat> replaced = ExistingFile(target);
  TemporaryFile temporary(target, unnamedAllowed);
  fill(temporary);
  temporary.TakeOver(replaced);
  temporary.TakeName(replaced.has_value());
}

void ReplaceFileThroughNamedTemporary(const std::string& path, std::span<const uint8_t> bytes) {
  ReplaceThroughTemporary(path, false, [&](TemporaryFile& file) { file.Write(bytes); });
}

}  // namespace vq::io::detail
