#pragma once
// What each format can hold, as plain data: known without loading the encoders, so that a
// request beyond it is refused before anything is written.

#include "render/frame_renderer.h"  // kMaxPictureSide, PictureSize

#include <cstdint>
#include <limits>

namespace vq::exports {

/// The longest hold any format shows after the last frame.
inline constexpr double kMaxHoldSeconds = 3600;

struct ExportLimits {
  int maxSide = render::kMaxPictureSide;  // pixels on either side of the picture
  // 16 x 16 blocks of the picture padded to even sides, for codecs whose levels count them.
  int64_t maxMacroblocks = std::numeric_limits<int64_t>::max();
  // The longest one frame may show: the last one's hold included.
  double maxFrameSeconds = std::numeric_limits<double>::infinity();
  // The one stage a format takes, in pixels; 0 x 0 for any.
  render::PictureSize exactStage = {};
  double maxFramesPerSecond = std::numeric_limits<double>::infinity();
  // The longest the whole animation may play: its frames and the hold after them.
  double maxSeconds = std::numeric_limits<double>::infinity();
};

}  // namespace vq::exports
