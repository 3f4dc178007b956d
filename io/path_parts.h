#pragma once
// Cutting a path into folder, file name and extension: "/" is the only separator, and an
// extension is a "." in the last part of the path.

#include <string>

namespace vq::io {

/// Everything up to and including the last "/"; empty when there is none.
std::string FolderPart(const std::string& path);

/// Everything after the last "/"; the whole path when there is none.
std::string FileNamePart(const std::string& path);

/// Everything before the last "." that follows the last "/"; the whole path when there is no
/// such ".".
std::string WithoutExtension(const std::string& path);

/// The folder that holds a file, as a path that can be opened: "." for a bare file name, "/"
/// for a file at the root.
std::string FolderToOpen(const std::string& path);

/// The path from the root, through the real folder it names, so the user can find the file.
std::string FullPath(const std::string& path);

}  // namespace vq::io
