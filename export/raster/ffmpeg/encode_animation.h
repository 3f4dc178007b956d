#pragma once
// The frames of an animation encoded one by one into a file, for formats whose frames all
// last the same.

#include "export/export_format.h"
#include "export/raster/ffmpeg/frame_converter.h"
#include "export/raster/ffmpeg/video_output.h"
#include "export/raster/frames/animation.h"

#include <cstddef>
#include <string>

namespace vq::exports {

/// The time base and frame rate of the animation's frames, one unit a frame.
VideoSettings FrameTiming(const Animation& animation);

/// Encodes every frame of the animation, then `repeatsOfLast` more of its last picture, and
/// writes path whole or not at all. Each picture is drawn, encoded and let go before the next.
/// Progress counts every frame written; a progress that returns false throws ExportCancelled.
void EncodeAnimation(const Animation& animation, const VideoSettings& settings,
                     const FrameLayout& layout, std::size_t repeatsOfLast, const std::string& path,
                     const ExportProgress& progress);

}  // namespace vq::exports
