#include "export/raster/apng/apng_format.h"

#include "export/raster/ffmpeg/encode_animation.h"
#include "export/raster/frames/frame_timing.h"

#include <stdexcept>
#include <string>

namespace vq::exports {

void WriteApng(const Animation& animation, const std::string& path,
               const ExportProgress& progress) {
  CheckAnimation(animation);
  const AVPixelFormat format = animation.transparent ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB24;
  VideoSettings settings = FrameTiming(animation);
  settings.container = "apng";
  settings.encoder = "apng";
  settings.pixelFormat = format;
  settings.width = animation.width;
  settings.height = animation.height;
  // Each row filtered as suits it best: far smaller files for flat text and backgrounds.
  settings.encoderOptions = {{"pred", "mixed"}};
  // A frame's delay is a fraction of 16-bit terms; the last one also holds the hold.
  const double lastSeconds = static_cast<double>(animation.rate.denominator) /
                                 static_cast<double>(animation.rate.numerator) +
                             animation.holdSeconds;
  const AVRational last = av_d2q(lastSeconds, UINT16_MAX);
  settings.containerOptions = {
      {"plays", animation.loop ? "0" : "1"},
      {"final_delay", std::to_string(last.num) + "/" + std::to_string(last.den)}};
  const FrameLayout layout{format, animation.width, animation.height, false};
  EncodeAnimation(animation, settings, layout, 0, path, progress);
}

}  // namespace vq::exports
