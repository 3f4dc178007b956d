/*
 * Turns an export's path and written files into plain sentences for the person. ExportPathProblem
 * stops at the first problem it finds, checking in order: the target's extension, that some format
 * takes the name, then that the folder exists, is a folder and may be written. SavedText names
 * what an export wrote.
 */
#include "app/window/export_messages.h"

#include "export/export_format.h"
#include "io/io_error.h"
#include "io/path_parts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace vq::window {

std::string ExportPathProblem(const std::string& path, const presets::Preset* target) {
  if (target) {
    // The path is lowered before the compare, so "CLIP.GIF" and "clip.gif" are judged alike.
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!lower.ends_with(target->extension)) {
      return "A " + std::string(target->title) + " is a " + std::string(target->extension) +
             " file: the file name must end in " + std::string(target->extension) + ".";
    }
  }
  if (exports::ExportFormatFor(path) == nullptr) {
    return "The file name must end in one of " + exports::KnownExtensions() + ".";
  }
  const std::string folder = io::FolderToOpen(path);
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    // A missing folder gets its own sentence; any other stat failure shows the system's reason.
    if (errno == ENOENT) return "There is no folder \"" + folder + "\".";
    return "The folder \"" + folder + "\" cannot be read: " + io::IoError(errno).what() + ".";
  }
  if (!S_ISDIR(status.st_mode)) return "\"" + folder + "\" is not a folder.";
  // W_OK asks whether this process may create files in the folder.
  if (access(folder.c_str(), W_OK) != 0) {
    return "The folder \"" + folder + "\" cannot be written: " + io::IoError(errno).what() + ".";
  }
  return {};
}

std::string SavedText(const std::vector<std::string>& files) {
  if (files.empty()) return {};
  // For {a/x.png, a/out.html} the text is "Saved " and out.html's full path, then ", with x.png";
  // the loop stops before the last file.
  std::string text = "Saved " + io::FullPath(files.back());
  for (size_t i = 0; i + 1 < files.size(); ++i) {
    text += (i == 0 ? ", with " : ", ") + io::FileNamePart(files[i]);
  }
  return text;
}

}  // namespace vq::window
