#pragma once
// What each format can hold, as plain data: known without loading the encoders, so that a
// request beyond it is refused before anything is written.

#include "render/frame_renderer.h"  // kMaxPictureSide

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
};

// A GIF delay is 16 bits of 1/100 s; the last frame's start, end and hold are each rounded to
// a hundredth, so 1.5/100 s are kept in hand.
inline constexpr ExportLimits kGifLimits{.maxFrameSeconds = 655.33};

// libwebp's WEBP_MAX_DIMENSION.
inline constexpr ExportLimits kWebpLimits{.maxSide = 16383};

// The largest frame of H.264's highest level (6.2): 139,264 macroblocks, such as 8192 x 4352;
// decoders commonly take no side beyond 8192.
inline constexpr ExportLimits kH264Limits{.maxSide = 8192, .maxMacroblocks = 139264};

// VP9's largest frame at its highest level.
inline constexpr ExportLimits kVp9Limits{.maxSide = 16384};

}  // namespace vq::exports
