#include "export/raster/gif/gif_format.h"

#include "export/raster/ffmpeg/filter_graph.h"
#include "export/raster/ffmpeg/frame_converter.h"
#include "export/raster/ffmpeg/video_output.h"
#include "export/raster/frames/frame_timing.h"
#include "io/replace_file_stream.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

namespace vq::exports {
namespace {

constexpr int kMaxGifSide = 65535;
constexpr int64_t kCentiseconds = 100;

// A filter graph's source `buffer@name` of frames of this size and pixel format.
std::string Source(const std::string& name, int width, int height, AVPixelFormat format) {
  return "buffer@" + name + "=video_size=" + std::to_string(width) + "x" + std::to_string(height) +
         ":pix_fmt=" + av_get_pix_fmt_name(format) + ":time_base=1/100:pixel_aspect=1/1";
}

std::string PictureSource(const Animation& animation) {
  return Source("in", animation.width, animation.height, AV_PIX_FMT_RGBA);
}

// Browsers show a GIF delay under 2/100 s as 10/100 s, so no frame is given less.
constexpr int64_t kShortestDelay = 2;

// A GIF frame shows for a whole number of hundredths: up to 50 frames per second each start
// is rounded, above it every frame gets the shortest delay browsers keep.
int64_t GifFrameStart(FrameRate rate, std::size_t frame) {
  return std::max(FrameStart(rate, frame, kCentiseconds),
                  kShortestDelay * static_cast<int64_t>(frame));
}

FrameHandle NewFrame() {
  FrameHandle frame(av_frame_alloc());
  if (!frame) throw std::bad_alloc();
  return frame;
}

// Calls `each` with every frame as RGBA, timed in 1/100 s, and tells the progress.
template <typename Each>
void ForEachFrame(const Animation& animation, std::size_t pass, const ExportProgress& progress,
                  Each each) {
  FrameConverter converter(animation.width, animation.height, animation.transparent,
                           {AV_PIX_FMT_RGBA, animation.width, animation.height, false});
  const std::size_t total = 2 * animation.frameCount;
  for (std::size_t index = 0; index < animation.frameCount; ++index) {
    each(converter.Convert(animation.picture(index), GifFrameStart(animation.rate, index)));
    const std::size_t done = pass * animation.frameCount + index + 1;
    if (progress && !progress(done, total)) throw ExportCancelled();
  }
}

// The first pass: the palette that serves every frame best.
FrameHandle MoviePalette(const Animation& animation, const ExportProgress& progress) {
  FilterGraph graph(PictureSource(animation) + ",palettegen=stats_mode=full:reserve_transparent=" +
                    (animation.transparent ? "1" : "0") + ",buffersink@out");
  ForEachFrame(animation, 0, progress, [&](const AVFrame& frame) { graph.Push("in", &frame); });
  graph.Push("in", nullptr);
  FrameHandle palette = NewFrame();
  if (!graph.Pull(*palette)) throw std::logic_error("the palette filter made no palette");
  return palette;
}

}  // namespace

void WriteGif(const Animation& animation, const std::string& path, const ExportProgress& progress) {
  CheckAnimation(animation);
  if (animation.width > kMaxGifSide || animation.height > kMaxGifSide) {
    throw std::invalid_argument("a GIF is at most 65535 pixels wide and high");
  }
  const std::size_t last = animation.frameCount - 1;
  const int64_t lastDelay = GifFrameStart(animation.rate, animation.frameCount) -
                            GifFrameStart(animation.rate, last) +
                            std::llround(animation.holdSeconds * kCentiseconds);
  if (lastDelay > UINT16_MAX) throw std::invalid_argument("a GIF holds a frame at most 655 s");

  VideoSettings settings;
  settings.container = "gif";
  settings.encoder = "gif";
  settings.pixelFormat = AV_PIX_FMT_PAL8;
  settings.width = animation.width;
  settings.height = animation.height;
  settings.timeBase = {1, kCentiseconds};
  settings.frameRate = {static_cast<int>(animation.rate.numerator),
                        static_cast<int>(animation.rate.denominator)};
  settings.containerOptions = {{"loop", animation.loop ? "0" : "-1"},
                               {"final_delay", std::to_string(lastDelay)}};

  io::ReplaceFileFromStream(path, [&](const std::string& scratchPath) {
    const FrameHandle palette = MoviePalette(animation, progress);
    // Ordered dithering ties the pattern to the pixel, not to the picture, so still parts of
    // a frame stay still; error diffusion would make them crawl. A movie's few colours (text,
    // background and the blends between them) sit close together in its palette, so a faint
    // pattern serves: a strong one would texture the flat background.
    FilterGraph graph(PictureSource(animation) + "[in];" +
                      Source("palette", palette->width, palette->height,
                             static_cast<AVPixelFormat>(palette->format)) +
                      "[palette];[in][palette]paletteuse=dither=bayer:bayer_scale=4:"
                      "diff_mode=rectangle:alpha_threshold=128,buffersink@out");
    graph.Push("palette", palette.get());
    graph.Push("palette", nullptr);
    VideoOutput output(settings, scratchPath);
    FrameHandle mapped = NewFrame();
    const auto writeMapped = [&] {
      while (graph.Pull(*mapped)) {
        output.Write(*mapped);
        av_frame_unref(mapped.get());
      }
    };
    ForEachFrame(animation, 1, progress, [&](const AVFrame& frame) {
      graph.Push("in", &frame);
      writeMapped();
    });
    graph.Push("in", nullptr);
    writeMapped();
    output.Finish();
  });
}

}  // namespace vq::exports
