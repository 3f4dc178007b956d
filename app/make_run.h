#pragma once
// The run of one make: a movie and its outputs, from options already read.

#include "app/make_console.h"
#include "app/make_options.h"

#include <string>
#include <vector>

namespace vq::app {

/// Builds the movie options asks for and writes every output, reporting on console as make
/// does. Returns the files written, in the order written. A failure throws (FileWriteError
/// naming the file, MovieLibraryError, ...) and ends the run at that step.
std::vector<std::string> MakeMovie(MakeOptions& options, const MakeConsole& console);

}  // namespace vq::app
