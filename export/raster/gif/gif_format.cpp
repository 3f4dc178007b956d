#include "export/raster/gif/gif_format.h"

#include "export/raster/ffmpeg/filter_graph.h"
#include "export/raster/ffmpeg/frame_converter.h"
#include "export/raster/ffmpeg/video_output.h"
#include "export/raster/frames/frame_timing.h"
#include "export/raster/gif/lossy_gif.h"
#include "export/raster/palette/movie_palette.h"
#include "export/raster/quality_levels.h"
#include "io/io_error.h"
#include "io/replace_file_stream.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vq::exports {
namespace {

constexpr int kMaxGifSide = 65535;
constexpr int64_t kCentiseconds = 100;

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

// The second pass, after the palette's: calls `each` with every frame as RGBA, timed in
// 1/100 s, and tells the progress.
template <typename Each>
void ForEachFrame(const Animation& animation, const ExportProgress& progress, Each each) {
  FrameConverter converter(animation.width, animation.height, animation.transparent,
                           {AV_PIX_FMT_RGBA, animation.width, animation.height, false});
  const std::size_t total = 2 * animation.frameCount;
  for (std::size_t index = 0; index < animation.frameCount; ++index) {
    each(converter.Convert(animation.picture(index), GifFrameStart(animation.rate, index)));
    if (progress && !progress(animation.frameCount + index + 1, total)) throw ExportCancelled();
  }
}

bool SamePicture(const AVFrame& a, const AVFrame& b) {
  for (int y = 0; y < a.height; ++y) {
    if (std::memcmp(a.data[0] + static_cast<std::ptrdiff_t>(y) * a.linesize[0],
                    b.data[0] + static_cast<std::ptrdiff_t>(y) * b.linesize[0],
                    static_cast<std::size_t>(a.width)) != 0) {
      return false;
    }
  }
  return true;
}

// The animation showing `kept` of every `of` frames, and the last: each frame shows the
// first frame of its share, and a frame the same as the one before it is merged into it, so
// each one kept shows for the frames it stands for.
Animation KeepFrames(const Animation& animation, int kept, int of) {
  if (kept >= of) return animation;
  Animation fewer = animation;
  const std::size_t last = animation.frameCount - 1;
  const auto k = static_cast<std::size_t>(kept), n = static_cast<std::size_t>(of);
  fewer.picture = [picture = animation.picture, last, k, n](std::size_t frame) {
    const std::size_t share = frame * k / n;
    return picture(frame == last ? frame : (share * n + k - 1) / k);
  };
  return fewer;
}

// The GIF at path with its frames' LZW coded anew within `lossiness`.
void RecodeLossy(const std::string& path, int lossiness) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> gif(std::istreambuf_iterator<char>(in), {});
  if (in.bad() || !in.is_open()) throw io::IoError(errno);
  in.close();
  const std::vector<uint8_t> smaller = RecodeGifLossy(gif, lossiness);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(smaller.data()),
            static_cast<std::streamsize>(smaller.size()));
  out.close();
  if (!out) throw io::IoError(errno);
}

}  // namespace

void WriteGif(const Animation& everyFrame, const std::string& path,
              const ExportProgress& progress) {
  CheckAnimation(everyFrame);
  const GifLevel level = StepOf(kGifLevels, everyFrame.qualityLevel);
  const Animation animation = KeepFrames(everyFrame, level.framesKept, level.framesOf);
  if (animation.width > kMaxGifSide || animation.height > kMaxGifSide) {
    throw std::invalid_argument("a GIF is at most 65535 pixels wide and high");
  }
  const std::size_t last = animation.frameCount - 1;
  const int64_t end = GifFrameStart(animation.rate, animation.frameCount) +
                      std::llround(animation.holdSeconds * kCentiseconds);
  if (end - GifFrameStart(animation.rate, last) > UINT16_MAX) {
    throw std::invalid_argument("a GIF holds a frame at most 655 s");
  }
  const auto frameEnd = [&](std::size_t frame) {
    return frame == last ? end : GifFrameStart(animation.rate, frame + 1);
  };

  VideoSettings settings;
  settings.container = "gif";
  settings.encoder = "gif";
  settings.pixelFormat = AV_PIX_FMT_PAL8;
  settings.width = animation.width;
  settings.height = animation.height;
  settings.timeBase = {1, kCentiseconds};
  settings.frameRate = {static_cast<int>(animation.rate.numerator),
                        static_cast<int>(animation.rate.denominator)};
  // Each frame is stored as the rectangle that changed. Marking its unchanged pixels
  // transparent too (transdiff) breaks the runs of a title's edges that LZW packs: a moving
  // title grows by 14 %.
  settings.encoderOptions = {{"gifflags", "offsetting"}};
  settings.containerOptions = {{"loop", animation.loop ? "0" : "-1"}};

  io::ReplaceFileFromStream(path, [&](const std::string& scratchPath) {
    const MoviePalette palette = ChooseMoviePalette(animation, level.colours, progress);
    // A palette that holds every colour needs no dither: each pixel keeps its own colour.
    // Otherwise a title's colours still lie close to the palette's (blends of the text and the
    // background that rounding made a few more than 256), so error diffusion spreads errors
    // below one level and changes nothing, while an ordered dither lays its pattern over
    // the flat background: 13 % more bytes at SSIM 0.989. Diffusion also serves a movie of
    // truly many colours. Only the rectangle that changed is mapped anew, so still parts of
    // a frame stay still. A palette cut down for a size cap is not dithered either: its
    // pattern would break the runs that make the file small.
    const bool dither = !palette.exact && animation.qualityLevel == 0;
    FilterGraph graph = PaletteMapping(
        animation, palette,
        std::string("dither=") + (dither ? "sierra2_4a" : "none") + ":diff_mode=rectangle");
    VideoOutput output(settings, scratchPath);
    // A frame equal to the one shown is not written: the muxer times frames by their pts, so
    // the one shown stays up longer, as long as its delay fits in 16 bits.
    FrameHandle mapped = NewFrame();
    FrameHandle shown = NewFrame();
    std::size_t frame = 0;
    const auto writeMapped = [&] {
      for (; graph.Pull(*mapped); ++frame) {
        if (shown->data[0] && SamePicture(*mapped, *shown) &&
            frameEnd(frame) - shown->pts <= UINT16_MAX) {
          av_frame_unref(mapped.get());
          continue;
        }
        output.Write(*mapped);
        av_frame_unref(shown.get());
        av_frame_move_ref(shown.get(), mapped.get());
      }
    };
    ForEachFrame(animation, progress, [&](const AVFrame& picture) {
      graph.Push("in", &picture);
      writeMapped();
    });
    graph.Push("in", nullptr);
    writeMapped();
    output.SetContainerOption("final_delay", std::to_string(end - shown->pts));
    output.Finish();
    if (level.lossiness > 0) RecodeLossy(scratchPath, level.lossiness);
  });
}

}  // namespace vq::exports
