#pragma once
// Replacing a file with one that a writer streams out, too large to be held in memory first:
// the stream goes into the temporary file that ReplaceFile would write, which then becomes
// the target, so the bytes are written once and need their own size on the disk, no more.

#include <functional>
#include <string>

namespace vq::io {

/// Calls write with the path of an empty scratch file in the folder of path's written file
/// (links followed), which the writer may open, write, seek and read back as often as it
/// likes. The scratch file is ReplaceFile's temporary file, with the same guarantees: when
/// write returns, it takes path's place; when write throws, the exception passes on and path
/// is left as it was. Throws IoError, before write runs, when path may not be replaced or
/// no scratch file can be made in the folder (a folder the user may not write, for one).
void ReplaceFileFromStream(const std::string& path,
                           const std::function<void(const std::string& scratchPath)>& write);

}  // namespace vq::io

namespace vq::io::detail {

/// ReplaceFileFromStream as it runs on a file system without unnamed temporary files.
void ReplaceFileFromStreamThroughNamedTemporary(
    const std::string& path, const std::function<void(const std::string& scratchPath)>& write);

}  // namespace vq::io::detail
