/*
 * Splits paths at the last "/" with plain string searches. FolderToOpen builds an openable folder
 * on FolderPart, and FullPath uses std::filesystem to give the path from the root.
 */
#include "io/path_parts.h"

#include <filesystem>

namespace vq::io {

std::string FolderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "a.b/c" stays whole, while "a/c.txt" gives
  // "a/c".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string FolderToOpen(const std::string& path) {
  const std::string folder = FolderPart(path);
  if (folder.empty()) return ".";
  // Drops the trailing slash except at the root: "/x" gives "/", and "d/x" gives "d".
  return folder.size() == 1 ? folder : folder.substr(0, folder.size() - 1);
}

std::string FullPath(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path absolute = fs::absolute(path);
  std::error_code error;
  // Only the folder is resolved, so a final link or a file not yet made keeps its own name. An
  // unresolvable folder leaves the absolute path as it is.
  const fs::path folder = fs::canonical(absolute.parent_path(), error);
  return (error ? absolute : folder / absolute.filename()).string();
}

}  // namespace vq::io
