/*
 * Makes an empty, hidden scratch file in the folder that the target path writes to, and removes it
 * when the object goes. The file is remembered for removal on interrupt once made, and forgotten
 * after it is unlinked. Its name keeps the target's extension after the random part.
 */
#include "export/budget/scratch_file.h"

#include "io/io_error.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vq::exports::budget {
namespace {

// Gives the extension with its dot, taken from the last dot of the file name, so "a.tar.gz" gives
// ".gz"; a name without a dot gives "".
std::string Extension(const std::string& path) {
  const std::string name = io::FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

}  // namespace

ScratchFile::ScratchFile(const std::string& target) {
  const std::string written = io::WrittenFile(target);
  const std::string extension = Extension(written);
  const std::string pattern = io::FolderPart(written) + ".velloran-XXXXXX" + extension;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const io::InterruptsHeld held;
  // The suffix length tells mkstemps to fill only the six X's and leave the extension after them
  // intact.
  const int fd = mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) throw io::IoError(errno);
  close(fd);
  path_ = name.data();
  removal_.Remember(path_);
}

ScratchFile::~ScratchFile() {
  const io::InterruptsHeld held;
  unlink(path_.c_str());
  removal_.Forget();
}

}  // namespace vq::exports::budget
