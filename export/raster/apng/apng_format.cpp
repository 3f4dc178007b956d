#include "export/raster/apng/apng_format.h"

#include "export/raster/ffmpeg/encode_animation.h"
#include "export/raster/frames/frame_timing.h"
#include "export/raster/palette/movie_palette.h"
#include "export/raster/quality_levels.h"
#include "io/replace_file_stream.h"

#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::exports {
namespace {

// The animation with every channel of its pictures rounded to `bits` bits, spread again over
// 0..255. The rounding never falls as a value rises, so a premultiplied colour stays within
// its alpha.
Animation Posterized(const Animation& animation, int bits) {
  std::array<uint8_t, 256> rounded{};
  const double steps = (1 << bits) - 1;
  for (std::size_t value = 0; value < rounded.size(); ++value) {
    rounded[value] = static_cast<uint8_t>(
        std::lround(std::round(static_cast<double>(value) * steps / 255) * 255 / steps));
  }
  Animation posterized = animation;
  auto picture = std::make_shared<std::vector<uint8_t>>();
  posterized.picture = [drawn = animation.picture, rounded, picture](std::size_t frame) {
    const std::span<const uint8_t> pixels = drawn(frame);
    picture->resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) (*picture)[i] = rounded[pixels[i]];
    return std::span<const uint8_t>(*picture);
  };
  return posterized;
}

// Maps every frame of an opaque movie onto one palette of at most `colours` for the whole
// movie, without dither, and encodes them indexed, one byte a pixel.
void EncodeIndexed(const Animation& animation, int colours, VideoSettings settings,
                   const std::string& path, const ExportProgress& progress) {
  settings.pixelFormat = AV_PIX_FMT_PAL8;
  io::ReplaceFileFromStream(path, [&](const std::string& scratchPath) {
    const MoviePalette palette = ChooseMoviePalette(animation, colours, progress);
    FilterGraph graph = PaletteMapping(animation, palette, "dither=none");
    VideoOutput output(settings, scratchPath);
    FrameConverter converter(animation.width, animation.height, false,
                             {AV_PIX_FMT_RGBA, animation.width, animation.height, false});
    FrameHandle mapped(av_frame_alloc());
    if (!mapped) throw std::bad_alloc();
    const auto writeMapped = [&] {
      while (graph.Pull(*mapped)) {
        output.Write(*mapped);
        av_frame_unref(mapped.get());
      }
    };
    const std::size_t total = 2 * animation.frameCount;
    for (std::size_t index = 0; index < animation.frameCount; ++index) {
      graph.Push("in", &converter.Convert(animation.picture(index), static_cast<int64_t>(index)));
      writeMapped();
      if (progress && !progress(animation.frameCount + index + 1, total)) throw ExportCancelled();
    }
    graph.Push("in", nullptr);
    writeMapped();
    output.Finish();
  });
}

}  // namespace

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
  if (!animation.transparent && animation.qualityLevel > 0) {
    EncodeIndexed(animation, StepOf(kApngColours, animation.qualityLevel - 1), settings, path,
                  progress);
    return;
  }
  const int bits = StepOf(kApngChannelBits, animation.qualityLevel);
  EncodeAnimation(bits < 8 ? Posterized(animation, bits) : animation, settings, layout, 0, path,
                  progress);
}

}  // namespace vq::exports
