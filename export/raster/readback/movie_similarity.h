#pragma once
// An exported raster or video file set against the movie it was made from.

#include "export/export_format.h"
#include "model/movie.h"

#include <string>

namespace vq::exports {

/// The mean LumaSsim, over a sample of the movie's frames (every k-th from the first, at least
/// 8, or all of them), between each frame as the renderer draws it with options and the
/// file's frame shown at its time (a SimilarityFunction). The file's alpha decides whether the
/// drawn frames keep theirs. Throws when the file cannot be read.
double MovieSsim(const model::Movie& movie, const ExportOptions& options, const std::string& path);

}  // namespace vq::exports
