#pragma once
// FreeType's smooth rasteriser, filling paths onto a picture with antialiased edges.

#include "base/c_handle.h"
#include "model/units.h"
#include "render/image.h"
#include "render/path.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_IMAGE_H  // FT_Vector, FT_Outline

#include <vector>

namespace vq::render {

enum class FillRule { NonZero, EvenOdd };

/// Coordinates the rasteriser is handed stay within this many pixels of the picture's origin,
/// well inside what FreeType accepts (its 26.6 units, in every version we may meet).
inline constexpr double kMaxRasterCoordinate = 32000;

class Rasterizer {
 public:
  Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  /// Composites `path` filled with `color` (straight alpha) over `image`, "source over".
  /// Every coordinate must lie within kMaxRasterCoordinate; throws std::runtime_error if
  /// FreeType refuses the path.
  void Fill(const Path& path, FillRule rule, model::Rgba color, Image& image);

 private:
  vq::CHandle<FT_LibraryRec_, FT_Done_FreeType> library_;
  // Kept between calls: a frame fills thousands of small paths.
  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<short> contourEnds_;
};

}  // namespace vq::render
