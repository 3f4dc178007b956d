#pragma once
// What the window says about an export, as plain text: why a file cannot be written, and where
// an export was saved.

#include "app/presets/preset_table.h"

#include <string>
#include <vector>

namespace vq::window {

/// Why an export to path cannot be written, for the person to mend: a name with no format's
/// extension (naming the extensions taken), or a folder that is missing, is not a folder or
/// may not be written (naming the folder), or, for a target, a file not of its format. Empty
/// when nothing stands in the way.
std::string ExportPathProblem(const std::string& path, const presets::Preset* target = nullptr);

/// Where an export's files were saved: the last of files (the one asked for) by its full
/// path, the others, in its folder, by their names.
std::string SavedText(const std::vector<std::string>& files);

}  // namespace vq::window
