#pragma once
// make's checks of a whole run before its first file is written: every output a file of its
// own, every export able to hold the movie asked for, every folder writable.

#include "app/make_options.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vq::app {

/// The files a run writes but the frame pictures: the movie and its page, the trace, every
/// export with the files it needs beside it.
std::vector<std::string> OutputFiles(const MakeOptions& options);

/// Where writing to path lands: through its links, as the writers follow them (a dangling one
/// to the file it would create), in the real folder; a file yet to be made by its folder's
/// real path and its name.
std::filesystem::path ResolvedOutput(const std::string& path);

/// Why the run cannot be made as asked, or "" when it can: two outputs that are the same file
/// (links followed), an output that names a folder, a picture, a hold, a stage, a rate or a
/// length that a format cannot hold, a duration of no frame, a timed movie of more frames than
/// a movie has. A usage error.
std::string UsageRefusal(const MakeOptions& options);

/// Throws, naming the file, when a folder an output goes into cannot be written; a folder that
/// --frames creates counts as written.
void CheckOutputFolders(const MakeOptions& options);

}  // namespace vq::app
