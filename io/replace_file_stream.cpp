#include "io/replace_file_stream.h"

#include "io/interrupt_cleanup.h"
#include "io/io_error.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

#include <fcntl.h>
#include <limits.h>  // PATH_MAX
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <span>

namespace vq {
namespace {

// A file in the folder without a name: unnamed from the start where the file system allows
// it, else named for an instant and unlinked at once, with the interrupting signals held.
int OpenScratchFile(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw IoError(errno);
  std::string name = folder + "/.velloran-XXXXXX";
  if (name.size() >= PATH_MAX) throw IoError(ENAMETOOLONG);
  InterruptsHeld held;
  const int named = mkostemp(name.data(), O_CLOEXEC);
  if (named < 0) throw IoError(errno);
  unlink(name.c_str());
  return named;
}

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& target) : fd_(OpenScratchFile(FolderToOpen(target))) {}
  ~ScratchFile() { close(fd_); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Opening this path opens the file itself, although it has no name.
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  // Hands the bytes to ReplaceFile through a read-only mapping, so that they are never all in
  // the process's own memory.
  void ReplaceTarget(const std::string& target) const {
    struct stat status {};
    if (fstat(fd_, &status) != 0) throw IoError(errno);
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size == 0) {
      ReplaceFile(target, std::span<const uint8_t>());
      return;
    }
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd_, 0);
    if (bytes == MAP_FAILED) throw IoError(errno);
    try {
      ReplaceFile(target, std::span(static_cast<const uint8_t*>(bytes), size));
    } catch (...) {
      munmap(bytes, size);
      throw;
    }
    munmap(bytes, size);
  }

 private:
  int fd_;
};

}  // namespace

void ReplaceFileFromStream(const std::string& path,
                           const std::function<void(const std::string& scratchPath)>& write) {
  const ScratchFile scratch(path);
  write(scratch.path());
  scratch.ReplaceTarget(path);
}

}  // namespace vq
