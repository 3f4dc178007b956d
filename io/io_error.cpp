/*
 * Maps errno values onto the run-time's numbered I/O errors and their messages, so every failed
 * file operation reports the same text through IoError.
 */
#include "io/io_error.h"

#include <cerrno>

namespace vq::io {

// Several errno values share one code. Any value not listed passes through unchanged, so its
// message becomes "I/O error" followed by that number.
int RunTimeIoCode(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
      return 2;  // the run-time reports a missing folder as a missing file
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
      return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    default:
      return errnoValue;
  }
}

std::string RunTimeIoMessage(int runTimeCode) {
  switch (runTimeCode) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(runTimeCode);
  }
}

// The base class is built before code_, so the code is derived once for the message and again for
// the field.
IoError::IoError(int errnoValue)
    : std::runtime_error(RunTimeIoMessage(RunTimeIoCode(errnoValue))),
      code_(RunTimeIoCode(errnoValue)) {}

}  // namespace vq::io
