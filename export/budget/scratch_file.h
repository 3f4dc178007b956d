#pragma once
// A file of the search's own beside the target, for one try at a size cap: hidden, removed
// when it goes, and when the process is interrupted while it exists.

#include "io/interrupt_cleanup.h"

#include <string>

namespace vq::exports::budget {

class ScratchFile {
 public:
  /// An empty ".velloran-XXXXXX" file with target's extension, in the folder of the file
  /// target writes (links followed). Throws io::IoError when the folder takes no new file.
  explicit ScratchFile(const std::string& target);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  io::RemovedOnInterrupt removal_;
  std::string path_;
};

}  // namespace vq::exports::budget
