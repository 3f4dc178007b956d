#pragma once
// One palette for a whole movie, chosen from every frame by FFmpeg's palettegen, and the
// filter graph that maps each frame onto it with paletteuse: a GIF's, an indexed APNG's.

#include "export/export_format.h"
#include "export/raster/ffmpeg/av_handles.h"
#include "export/raster/ffmpeg/filter_graph.h"
#include "export/raster/frames/animation.h"

#include <string>

namespace vq::exports {

/// A filter graph's source `buffer@name` of frames of this size and pixel format, timed in
/// 1/100 s.
std::string FrameSource(const std::string& name, int width, int height, AVPixelFormat format);

/// The palette of the whole movie; `exact` when it holds every colour the movie shows.
struct MoviePalette {
  FrameHandle frame;
  bool exact = false;
};

/// The first of two passes over the animation's frames, as progress counts them: every colour
/// of the movie where they fit in a palette of `size` entries, else the palette of that size
/// that serves every frame best. A transparent animation's palette ends in its transparent
/// entry, which pixels less than half covered take.
MoviePalette ChooseMoviePalette(const Animation& animation, int size,
                                const ExportProgress& progress);

/// A graph that maps the RGBA frames given to its source "in" onto the palette with paletteuse
/// and `options` ("dither=none"), pixels less than half covered to the transparent entry. The
/// palette is given already.
FilterGraph PaletteMapping(const Animation& animation, const MoviePalette& palette,
                           const std::string& options);

}  // namespace vq::exports
