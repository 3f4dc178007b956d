#pragma once
// Files for tests: whole-file reading and writing, and a fresh folder per test.

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vq::test {

/// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// The bytes of a file as numbers; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);

/// Writes bytes as the whole content of a file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

/// A new, empty folder of its own under the system's temporary folder, removed with
/// everything in it when the object goes, whatever the test changed in its permissions.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  /// The names of the entries directly inside it.
  std::set<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

/// Inside folder: "open", which anyone may write, and "locked", which only its owner may,
/// holding the link "clip.gif" to open/clip.gif. Returns the link.
std::filesystem::path LinkInLockedFolder(const TempFolder& folder);

/// Makes a folder the working folder for as long as it lives, as a user who stands there.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace vq::test
