#pragma once
// Animated GIF: one palette for the whole movie, exact where the movie's colours fit in it,
// each frame the rectangle that changed, runs of equal frames merged, delays in 1/100 s.

#include "export/export_format.h"
#include "export/raster/frames/animation.h"

#include <string>

namespace vq::exports {

/// Writes the animation as a GIF. The frames are drawn twice: once to choose the palette
/// from every colour of the movie, once to map them onto it, so that no frame is held. When
/// the animation is transparent, pixels less than half covered take the transparent index.
/// A quality level above 0 (quality_levels.h) takes fewer colours and frames, and codes the
/// frames' LZW lossily.
void WriteGif(const Animation& animation, const std::string& path, const ExportProgress& progress);

}  // namespace vq::exports
