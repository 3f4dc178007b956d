#pragma once
// A movie's frames as an animation: the renderer draws each one when an encoder asks for it.

#include "export/export_format.h"
#include "export/raster/frames/animation.h"
#include "model/movie.h"

namespace vq::exports {

/// The frames of movie (which must outlive the animation) at the options' scale and timing.
/// The background is left out only when the options ask for it and the format keeps alpha.
/// Throws std::invalid_argument for a scale that gives no picture or too large a one.
Animation MovieAnimation(const model::Movie& movie, const ExportOptions& options,
                         bool formatKeepsAlpha);

}  // namespace vq::exports
