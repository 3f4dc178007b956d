/*
 * Runs a file-writing step so that any std::exception it throws leaves as a FileWriteError naming
 * the path, and words failures for the window or for make.
 */
#include "app/write_step.h"

#include <new>

namespace vq::app {

void WriteStep(const std::string& path, const std::function<void()>& write) {
  try {
    write();
  } catch (const std::exception& failure) {
    throw FileWriteError(path, FailureText(failure));
  }
}

std::string FailureText(const std::exception& failure) {
  // A failed allocation's own message names only its type, so it gets words of its own.
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "Out of memory";
  return failure.what();
}

std::string FailureTextWithFile(const std::exception& failure) {
  const auto* fileFailure = dynamic_cast<const FileWriteError*>(&failure);
  return fileFailure != nullptr ? fileFailure->path() + ": " + failure.what()
                                : FailureText(failure);
}

}  // namespace vq::app
