/*
 * Builds one palette for a whole movie and the graph that maps frames onto it. ChooseMoviePalette
 * sends every frame, converted to RGBA, both into a palettegen graph and into MovieColours. If the
 * movie's exact colours fit, it returns them without flushing the graph; otherwise it flushes the
 * graph and pulls palettegen's palette frame. PaletteMapping then builds a paletteuse graph with a
 * second source and feeds that palette frame to it once, so every frame pushed to "in" later is
 * mapped against it.
 */
#include "export/raster/palette/movie_palette.h"

#include "export/raster/ffmpeg/frame_converter.h"
#include "export/raster/palette/movie_colours.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <new>
#include <stdexcept>
#include <utility>

namespace vq::exports {
namespace {

std::string PictureSource(const Animation& animation) {
  return FrameSource("in", animation.width, animation.height, AV_PIX_FMT_RGBA);
}

}  // namespace

std::string FrameSource(const std::string& name, int width, int height, AVPixelFormat format) {
  return "buffer@" + name + "=video_size=" + std::to_string(width) + "x" + std::to_string(height) +
         ":pix_fmt=" + av_get_pix_fmt_name(format) + ":time_base=1/100:pixel_aspect=1/1";
}

MoviePalette ChooseMoviePalette(const Animation& animation, int size,
                                const ExportProgress& progress) {
  // max_colors is spelled out only below kPaletteSize: size 64 gives ":max_colors=64", while a
  // full-size palette leaves palettegen at its own count.
  const std::string fewer =
      size < static_cast<int>(kPaletteSize) ? ":max_colors=" + std::to_string(size) : "";
  FilterGraph graph(PictureSource(animation) + ",palettegen=stats_mode=full:reserve_transparent=" +
                    (animation.transparent ? "1" : "0") + fewer + ",buffersink@out");
  // The transparent entry takes one slot, so a transparent palette of 256 collects at most 255
  // exact colours.
  MovieColours colours(static_cast<std::size_t>(size) - (animation.transparent ? 1 : 0));
  FrameConverter converter(animation.width, animation.height, animation.transparent,
                           {AV_PIX_FMT_RGBA, animation.width, animation.height, false});
  for (std::size_t index = 0; index < animation.frameCount; ++index) {
    const AVFrame& frame = converter.Convert(animation.picture(index), static_cast<int64_t>(index));
    graph.Push("in", &frame);
    colours.Add(frame);
    // This pass reports the first half of 2 × frameCount steps: with 10 frames, the last one here
    // reports 10 of 20. A false from the callback cancels the export.
    if (progress && !progress(index + 1, 2 * animation.frameCount)) throw ExportCancelled();
  }
  // On an exact fit the graph is dropped unflushed, and palettegen's work is discarded.
  if (colours.Fit()) return {ExactPalette(colours.Colours(), animation.transparent), true};
  // palettegen emits its palette only at end of stream, so this flush must come before the Pull.
  graph.Push("in", nullptr);
  FrameHandle palette(av_frame_alloc());
  if (!palette) throw std::bad_alloc();
  if (!graph.Pull(*palette)) throw std::logic_error("the palette filter made no palette");
  return {std::move(palette), false};
}

FilterGraph PaletteMapping(const Animation& animation, const MoviePalette& palette,
                           const std::string& options) {
  const AVFrame& entries = *palette.frame;
  FilterGraph graph(PictureSource(animation) + "[in];" +
                    FrameSource("palette", entries.width, entries.height,
                                static_cast<AVPixelFormat>(entries.format)) +
                    "[palette];[in][palette]paletteuse=" + options +
                    ":alpha_threshold=128,buffersink@out");
  // The palette source gets its single frame and is then closed, so paletteuse keeps that palette
  // for every frame that reaches "in" afterwards.
  graph.Push("palette", &entries);
  graph.Push("palette", nullptr);
  return graph;
}

}  // namespace vq::exports
