#pragma once
// Replacing a file so that readers see the old or the new content, never a mix.

#include <cstdint>
#include <span>
#include <string>

namespace swf {

/// Writes bytes to a temporary file in the target's folder, flushes it to the disk and renames
/// it over path. A replaced file keeps its permissions; a symbolic link is followed. A folder
/// or a device at path is not replaced. On failure the temporary file is removed, whatever
/// stood at path is left as it was, and vq::IoError carries the run-time message of the
/// failing step's errno.
void ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace swf
