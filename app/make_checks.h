#pragma once
// make's checks of a whole run before its first file is written: every output a file of its
// own, every export able to hold the movie asked for, every folder writable.

#include "app/make_options.h"

#include <string>

namespace vq::app {

/// Why the run cannot be made as asked, or "" when it can: two outputs that are the same file
/// (links followed), an output that names a folder, a picture or a hold that a format cannot
/// hold, a duration of no frame, a timed movie of more frames than a movie has. A usage error.
std::string UsageRefusal(const MakeOptions& options);

/// Throws, naming the file, when a folder an output goes into cannot be written; a folder that
/// --frames creates counts as written.
void CheckOutputFolders(const MakeOptions& options);

}  // namespace vq::app
