#pragma once
// A build step that writes a file, and the words its failure reaches the user in.

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace vq::app {

/// A step that writes a file failed: what() is the reason alone, as the error box has always
/// shown it; path() names the file, for make, which must say which of its files failed.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(std::string path, const std::string& reason)
      : std::runtime_error(reason), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Runs write, a step that writes the file at path; whatever failure it throws becomes a
/// FileWriteError for path, with FailureText's words.
void WriteStep(const std::string& path, const std::function<void()>& write);

/// A failure's words for the user: "Out of memory" for an allocation that failed (its own
/// message names only its type), else its message.
std::string FailureText(const std::exception& failure);

/// make's words: the file first where the failure names one, "clip.gif: Disk full".
std::string FailureTextWithFile(const std::exception& failure);

}  // namespace vq::app
