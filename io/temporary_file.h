#pragma once
// The file a replacement writes: made in the target's folder, out of sight until it is whole,
// then given the target's name in one step as readers see it.

#include "io/interrupt_cleanup.h"

#include <sys/stat.h>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vq::io {

class TemporaryFile {
 public:
  /// An empty file in the folder of target (a path whose links are already followed). It has
  /// no name where the file system allows (unnamedAllowed); else a hidden ".velloran-XXXXXX"
  /// one, removed when the process ends on SIGINT, SIGTERM or SIGHUP.
  TemporaryFile(const std::string& target, bool unnamedAllowed);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  /// A path that opens the file itself, for a writer that opens it on its own.
  std::string path() const;

  void Write(std::span<const uint8_t> bytes);

  /// The owner, group and mode of the file it replaces, or a new file's mode.
  void TakeOver(const std::optional<struct stat>& replaced);

  /// Puts the file on the disk, then gives it the target's name: an unnamed file with no file
  /// to replace is linked there straight, so that it never has another name.
  void TakeName(bool replacing);

 private:
  bool LinkAs(const std::string& name);
  void LinkHidden();

  std::string target_;
  int fd_ = -1;
  std::string name_;  // the hidden name, while it has one
  std::optional<RemovedOnInterrupt> removal_;
};

}  // namespace vq::io
