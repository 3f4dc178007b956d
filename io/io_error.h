#pragma once
// The run-time's input/output errors: one message per operating-system error code,
// shared by every part of the program that writes a file.

#include <stdexcept>
#include <string>

namespace vq::io {

/// Run-time error code of an errno value (2 file not found, 5 access denied, 101 disk full...).
int RunTimeIoCode(int errnoValue);

/// The run-time's message for a run-time error code: "File access denied", "I/O error 17".
std::string RunTimeIoMessage(int runTimeCode);

/// A failed file operation, carrying the run-time's message for its errno.
class IoError : public std::runtime_error {
 public:
  explicit IoError(int errnoValue);
  int runTimeCode() const { return code_; }

 private:
  int code_;
};

}  // namespace vq::io
