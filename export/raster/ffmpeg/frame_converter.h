#pragma once
// The animation's pictures turned into frames of the pixel format and size an encoder takes.

#include "export/raster/ffmpeg/av_handles.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vq::exports {

struct FrameLayout {
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  int width = 0;  // at least the picture's; the extra is filled by repeating its edge
  int height = 0;
  bool bt709 = false;  // YUV with the coefficients of HD video, in the video range
};

class FrameConverter {
 public:
  /// For pictures of width x height, premultiplied; `keepAlpha` straightens the alpha for
  /// formats that store it (an opaque picture needs no change).
  FrameConverter(int width, int height, bool keepAlpha, const FrameLayout& layout);

  /// The picture as a frame with the given pts, valid until the next call.
  const AVFrame& Convert(std::span<const uint8_t> picture, int64_t pts);

  /// The last converted frame once more, with a later pts.
  const AVFrame& Again(int64_t pts);

 private:
  const uint8_t* Prepare(std::span<const uint8_t> picture);

  int width_, height_;
  bool keepAlpha_;
  FrameLayout layout_;
  std::vector<uint8_t> staging_;  // straightened or padded RGBA, where needed
  ScalerHandle scaler_;
  FrameHandle frame_;
};

}  // namespace vq::exports
