#pragma once
// A named temporary file that is removed when the process is interrupted (SIGINT, SIGTERM,
// SIGHUP) while it exists. Signals the process ignores, or handles itself, are left alone.

#include <cstddef>
#include <string>

namespace vq::io {

/// Holds back the interrupting signals for its lifetime, so that creating or renaming a file
/// and recording it happen as one step.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

/// While it lives, an interrupting signal first removes the remembered file, then ends the
/// process as it would have without it. Up to kMostAtOnce live at a time in the process (a
/// file streamed in one thread while another writes its own); one more waits for a place.
class RemovedOnInterrupt {
 public:
  RemovedOnInterrupt();
  ~RemovedOnInterrupt();
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

  /// The file to remove, a path shorter than PATH_MAX; call with InterruptsHeld, right after
  /// the file was made.
  void Remember(const std::string& path);
  /// Nothing to remove any more; call with InterruptsHeld, right after it was renamed.
  void Forget();

  static constexpr std::size_t kMostAtOnce = 8;

 private:
  std::size_t place_;
};

}  // namespace vq::io
