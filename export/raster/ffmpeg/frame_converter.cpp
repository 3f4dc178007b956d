/*
 * Converts premultiplied RGBA pictures into the encoder's frame. The constructor sizes a staging
 * buffer only when alpha must be straightened or the layout is larger, builds a swscale context
 * that changes pixel format at equal sizes, and allocates one frame that is reused. Convert stages
 * the picture where needed and scales it into that frame; Again only restamps the pts, so it needs
 * a Convert before it.
 */
#include "export/raster/ffmpeg/frame_converter.h"

#include "export/raster/ffmpeg/av_check.h"
#include "render/image.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vq::exports {

FrameConverter::FrameConverter(int width, int height, bool keepAlpha, const FrameLayout& layout)
    : width_(width), height_(height), keepAlpha_(keepAlpha), layout_(layout) {
  // Without staging, Prepare hands the picture straight to the scaler, which then reads it at
  // layout width.
  if (keepAlpha_ || layout_.width != width_ || layout_.height != height_) {
    staging_.resize(static_cast<std::size_t>(layout_.width) * layout_.height * 4);
  }
  // The sizes are equal, so only the pixel format changes: chroma is averaged over the pixels
  // it stands for.
  scaler_.reset(sws_getContext(layout_.width, layout_.height, AV_PIX_FMT_RGBA, layout_.width,
                               layout_.height, layout_.pixelFormat,
                               SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                               nullptr, nullptr));
  if (!scaler_) throw std::bad_alloc();
  if (layout_.bt709) {
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Source full range, destination video range (0), brightness 0, and contrast and saturation at
    // 1 << 16, which is 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(scaler_.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  }
  frame_.reset(av_frame_alloc());
  if (!frame_) throw std::bad_alloc();
  frame_->format = layout_.pixelFormat;
  frame_->width = layout_.width;
  frame_->height = layout_.height;
  if (layout_.bt709) {
    // Encoders that tag each picture (ProRes) read the tags from the frame.
    frame_->color_primaries = AVCOL_PRI_BT709;
    frame_->color_trc = AVCOL_TRC_BT709;
    frame_->colorspace = AVCOL_SPC_BT709;
    frame_->color_range = AVCOL_RANGE_MPEG;
  }
  // Alignment 0 lets FFmpeg choose its own row padding, so rows must be read through linesize.
  AvCheck(av_frame_get_buffer(frame_.get(), 0), "no memory for a frame");
}

const uint8_t* FrameConverter::Prepare(std::span<const uint8_t> picture) {
  if (staging_.empty()) return picture.data();
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  const std::size_t stagedRowBytes = static_cast<std::size_t>(layout_.width) * 4;
  for (int y = 0; y < layout_.height; ++y) {
    // Rows below the picture repeat its bottom row: with height 3 and layout height 4, row 3
    // copies row 2.
    const auto source = picture.subspan(std::min(y, height_ - 1) * rowBytes, rowBytes);
    const std::span<uint8_t> row(staging_.data() + y * stagedRowBytes, stagedRowBytes);
    if (keepAlpha_) {
      render::ToStraightAlpha(source, row);
    } else {
      std::memcpy(row.data(), source.data(), rowBytes);
    }
    // Pixels right of the picture repeat its last one: width 5 in a layout of 6 copies bytes 16 to
    // 19 to 20 to 23.
    for (std::size_t x = rowBytes; x < stagedRowBytes; x += 4) {
      std::memcpy(row.data() + x, row.data() + rowBytes - 4, 4);
    }
  }
  return staging_.data();
}

const AVFrame& FrameConverter::Convert(std::span<const uint8_t> picture, int64_t pts) {
  // The encoder may still hold the last frame's pictures: draw into fresh ones then.
  AvCheck(av_frame_make_writable(frame_.get()), "no memory for a frame");
  const uint8_t* source = Prepare(picture);
  // Staged rows are layout-wide; unstaged pictures have the same width, so one stride fits both.
  const int stride = layout_.width * 4;
  sws_scale(scaler_.get(), &source, &stride, 0, layout_.height, frame_->data, frame_->linesize);
  frame_->pts = pts;
  return *frame_;
}

const AVFrame& FrameConverter::Again(int64_t pts) {
  // The pixels are left from the last Convert; only the time moves on.
  frame_->pts = pts;
  return *frame_;
}

}  // namespace vq::exports
