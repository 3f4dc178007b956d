#pragma once
// Replacing a file with one that a writer streams out, too large to be held in memory first:
// the stream goes into a scratch file that nothing else can see, whose bytes then replace the
// target exactly as ReplaceFile replaces it.

#include <functional>
#include <string>

namespace vq {

/// Calls write with the path of an empty scratch file in path's folder, which the writer may
/// open, write, seek and read back as often as it likes. The scratch file has no name in the
/// folder, so a process killed meanwhile leaves nothing behind. When write returns, the
/// scratch file's bytes replace path through ReplaceFile; when it throws, the exception
/// passes on and path is left as it was. Throws vq::IoError when no scratch file can be made
/// in the folder (a folder the user may not write, for one).
void ReplaceFileFromStream(const std::string& path,
                           const std::function<void(const std::string& scratchPath)>& write);

}  // namespace vq
