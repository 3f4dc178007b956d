#pragma once
// Frames of a movie as pictures, drawn as the player draws them: characters back to front
// by depth, each glyph outline under its placement's matrix, filled with its colour under
// the placement's colour transform, edges antialiased.

#include "model/display_list.h"
#include "model/movie.h"
#include "render/image.h"
#include "render/rasterizer.h"
#include "render/styled_shape.h"

#include <cstddef>

namespace vq::render {

struct RenderOptions {
  /// Picture pixels per stage pixel: 1 draws the stage at its own size.
  double scale = 1.0;
  /// Leave the background out: the picture starts transparent, not in the movie's
  /// background colour (white when the movie sets none, as in the player).
  bool transparent = false;
};

struct PictureSize {
  int width = 0;
  int height = 0;
};

/// The stage's size times the scale, rounded to whole pixels, at least 1 by 1. Throws
/// std::invalid_argument for a scale that is not a positive number, or for a picture
/// longer than kMaxPictureSide on a side.
PictureSize SizeOfPicture(const model::Movie& movie, double scale);

class FrameRenderer {
 public:
  /// Draws frames of `movie`, which must outlive the renderer.
  explicit FrameRenderer(const model::Movie& movie) : movie_(movie), styled_(movie) {}

  /// The frame that `shown` holds (a display list of this renderer's movie).
  Image Render(const model::DisplayList& shown, const RenderOptions& options);

  /// Frame `frame` (from 0). Throws std::out_of_range when the movie has no such frame.
  Image RenderFrame(std::size_t frame, const RenderOptions& options);

 private:
  void Draw(const Path& path, model::Rgba color, Image& picture);

  const model::Movie& movie_;
  Rasterizer rasterizer_;
  StyledShapePainter styled_;
};

}  // namespace vq::render
