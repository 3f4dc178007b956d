#pragma once
// Animated PNG: every frame lossless, alpha kept when the animation is transparent.

#include "export/export_format.h"
#include "export/raster/frames/animation.h"

#include <string>

namespace vq::exports {

/// Writes the animation as an APNG; a movie of one frame becomes a plain PNG.
void WriteApng(const Animation& animation, const std::string& path, const ExportProgress& progress);

}  // namespace vq::exports
