#pragma once
// Animated WebP through libwebp's animation encoder, lossless or lossy, alpha kept when the
// animation is transparent.

#include "export/export_format.h"
#include "export/raster/frames/animation.h"

#include <string>

namespace vq::exports {

/// Writes the animation as an animated WebP: lossless frames by default, smaller lossy ones
/// when asked. Frame times are whole milliseconds, each start rounded on its own.
void WriteWebp(const Animation& animation, bool lossy, const std::string& path,
               const ExportProgress& progress);

}  // namespace vq::exports
