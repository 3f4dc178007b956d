#pragma once
// An exported file decoded again, one frame at a time, as a player shows it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq::exports {

/// A decoded frame: premultiplied RGBA, cut to the size asked for, and when it starts.
struct DecodedFrame {
  std::vector<uint8_t> pixels;
  double startSeconds = 0;
};

class DecodedFrames {
 public:
  virtual ~DecodedFrames() = default;

  /// Whether the file keeps an alpha channel (else every frame is opaque), known once the
  /// first frame is decoded.
  virtual bool HasAlpha() const = 0;

  /// The next frame into frame; false after the last. Throws when the file cannot be decoded.
  virtual bool Next(DecodedFrame& frame) = 0;
};

/// The frames of the file at path, cut to the top-left width x height (a video padded to even
/// sides is larger): WebP through libwebp's animation decoder, every other format through
/// FFmpeg. A file smaller than that is refused.
std::unique_ptr<DecodedFrames> DecodeFrames(const std::string& path, int width, int height);

}  // namespace vq::exports
