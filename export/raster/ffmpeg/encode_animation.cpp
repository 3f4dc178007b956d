/*
 * Turns an animation into one video stream of equal frames, each pts counting frames since
 * FrameTiming makes the time base the inverse of the rate. EncodeAnimation drives a FrameConverter
 * and a VideoOutput inside a scratch file that replaces path only when the callback returns, so a
 * cancel or failure leaves path as it was. Frames after frameCount reuse the converter's last
 * frame with a later pts.
 */
#include "export/raster/ffmpeg/encode_animation.h"

#include "io/replace_file_stream.h"

namespace vq::exports {

VideoSettings FrameTiming(const Animation& animation) {
  VideoSettings settings;
  // Reduces the exact rate to ints: {7500, 256} becomes 1875/64 frames per second, so the time
  // base is 64/1875 s and one frame is one unit.
  av_reduce(&settings.frameRate.num, &settings.frameRate.den, animation.rate.numerator,
            animation.rate.denominator, INT32_MAX);
  settings.timeBase = av_inv_q(settings.frameRate);
  settings.frameDuration = 1;
  return settings;
}

void EncodeAnimation(const Animation& animation, const VideoSettings& settings,
                     const FrameLayout& layout, std::size_t repeatsOfLast, const std::string& path,
                     const ExportProgress& progress) {
  const std::size_t total = animation.frameCount + repeatsOfLast;
  io::ReplaceFileFromStream(path, [&](const std::string& scratchPath) {
    VideoOutput output(settings, scratchPath);
    FrameConverter converter(animation.width, animation.height, animation.transparent, layout);
    for (std::size_t index = 0; index < total; ++index) {
      const auto pts = static_cast<int64_t>(index);
      // The held picture is the last one again: only its time moves on.
      output.Write(index < animation.frameCount ? converter.Convert(animation.picture(index), pts)
                                                : converter.Again(pts));
      // Counts held repeats too, so progress reaches total only at the end.
      if (progress && !progress(index + 1, total)) throw ExportCancelled();
    }
    output.Finish();
  });
}

}  // namespace vq::exports
