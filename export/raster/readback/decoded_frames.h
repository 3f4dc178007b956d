#pragma once
// An exported file decoded again, one frame at a time, as a player shows it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vq::exports {

class DecodedFrames {
 public:
  virtual ~DecodedFrames() = default;

  /// Whether the file keeps an alpha channel (else every frame is opaque), known once a
  /// picture was asked for.
  virtual bool HasAlpha() const = 0;

  /// The picture of the frame that shows `seconds` after the first one starts (the last to
  /// start by then): premultiplied RGBA, cut to the size asked for, valid until the next call.
  /// Asked at rising times: the frames passed over are decoded, their pictures never made.
  /// Throws when the file has no frames or cannot be decoded.
  const std::vector<uint8_t>& ShownAt(double seconds);

 protected:
  /// Decodes the next frame and keeps the one decoded before it as the shown one; the new
  /// frame's start, or nothing after the last frame.
  virtual std::optional<double> DecodeNext() = 0;

  /// The picture of the frame kept as the shown one.
  virtual void ShownPicture(std::vector<uint8_t>& pixels) = 0;

 private:
  bool started_ = false;
  std::optional<double> upcoming_;  // the start of the frame decoded last, not yet shown
  bool pictureMade_ = false;        // pixels_ holds the shown frame's picture
  std::vector<uint8_t> pixels_;
};

/// The frames of the file at path, cut to the top-left width x height (a video padded to even
/// sides is larger): WebP through libwebp's animation decoder, every other format through
/// FFmpeg. A file smaller than that is refused.
std::unique_ptr<DecodedFrames> DecodeFrames(const std::string& path, int width, int height);

}  // namespace vq::exports
