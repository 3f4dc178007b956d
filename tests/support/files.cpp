/*
 * Whole-file helpers read and write raw bytes through binary streams. TempFolder creates a unique
 * folder with mkdtemp. Its destructor first gives the owner full rights on every folder inside, so
 * removal can reach entries a test locked. WorkingFolder switches the process's current directory
 * and switches back when destroyed. LinkInLockedFolder builds a permission fixture inside a
 * TempFolder, and that folder's destructor later undoes the locking.
 */
#include "tests/support/files.h"

#include <stdlib.h>  // mkdtemp

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vq::test {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A stream that failed to open yields an empty range, so a missing file reads as empty instead
  // of throwing.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of the statement; if it cannot open,
  // nothing is written and nothing is thrown.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vq-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the mutable data() of
  // pattern; it creates the folder with owner-only access.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken the write permission away to provoke a failure.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Symlinks to folders are skipped so that no permission is changed outside the temporary
    // folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      // Adding keeps the other bits; owner write is what remove_all needs to unlink entries
      // inside.
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // The iterator does not visit the root itself, so the root gets the same treatment here.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  // Every error is swallowed so the destructor never throws.
  fs::remove_all(path_, ignored);
}

std::set<std::string> TempFolder::Names() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

WorkingFolder::WorkingFolder(const fs::path& folder) : saved_(fs::current_path()) {
  fs::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
  std::error_code ignored;
  // The error-code overload keeps the destructor from throwing, for instance when the saved folder
  // no longer exists.
  fs::current_path(saved_, ignored);
}

fs::path LinkInLockedFolder(const TempFolder& folder) {
  // 0755 lets other users traverse the root after BecomeUnprivileged. "open" is 0777 so anyone may
  // create clip.gif there. "locked" becomes 0555 only after the link is made, because creating the
  // link needs write access. The relative target resolves from "locked" into "open", and it may
  // not exist yet.
  fs::permissions(folder.path(), fs::perms(0755));
  fs::create_directory(folder / "open");
  fs::permissions(folder / "open", fs::perms(0777));
  fs::create_directory(folder / "locked");
  fs::create_symlink("../open/clip.gif", folder / "locked" / "clip.gif");
  fs::permissions(folder / "locked", fs::perms(0555));
  return folder / "locked" / "clip.gif";
}

}  // namespace vq::test
