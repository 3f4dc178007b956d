#pragma once
// FreeType's smooth rasteriser, filling paths onto a picture with antialiased edges.

#include "base/c_handle.h"
#include "model/units.h"
#include "render/image.h"
#include "render/mask.h"
#include "render/path.h"
#include "render/recent_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_IMAGE_H  // FT_Vector, FT_Outline

#include <cstddef>
#include <vector>

namespace vq::render {

enum class FillRule { NonZero, EvenOdd };

/// A gradient as the picture sees it: at a pixel's centre (x, y) its colour is the one at
/// t = tx * x + ty * y + t0 along it, `from` up to t = 0, `to` from t = 1 on, and between them
/// the two mixed in premultiplied alpha (straight alpha in, as fill colours are).
struct LinearGradient {
  model::Rgba from, to;
  double tx = 0, ty = 0, t0 = 0;
};

/// The longest side of a picture: beyond it the rasteriser's coordinates would not hold.
inline constexpr int kMaxPictureSide = 16384;

/// Coordinates the rasteriser is handed stay within this many pixels of the picture's origin,
/// well inside what FreeType accepts (its 26.6 units, in every version we may meet).
inline constexpr double kMaxRasterCoordinate = 32000;

/// How many bytes of outlines' coverage a rasteriser keeps to lay down again, unless told.
inline constexpr std::size_t kCoverageKept = std::size_t{4} << 20;

/// An outline's coverage as the rasteriser's spans, rows and columns counted from the pixel
/// holding the top-left corner of the outline's box.
struct Coverage {
  struct Row {
    int y;
    std::size_t first, count;  // of `spans`
  };
  std::vector<Row> rows;
  std::vector<FT_Span> spans;

  std::size_t bytes() const { return rows.size() * sizeof(Row) + spans.size() * sizeof(FT_Span); }
};

/// An outline's coverage depends only on its points in FreeType's 26.6 units, and moved by
/// whole pixels it is the same coverage moved: the rasteriser keeps the coverage of outlines
/// that come back (a glyph under the same scale and turn at the same fraction of a pixel),
/// up to `coverageKept` bytes, and lays it down again wherever they come back.
class Rasterizer {
 public:
  explicit Rasterizer(std::size_t coverageKept = kCoverageKept);
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  /// Composites `path` filled with `color` (straight alpha) over `image`, "source over".
  /// Every coordinate must lie within kMaxRasterCoordinate; throws std::runtime_error if
  /// FreeType refuses the path.
  void Fill(const Path& path, FillRule rule, model::Rgba color, Image& image);
  /// The same, filled with a gradient.
  void FillGradient(const Path& path, FillRule rule, const LinearGradient& gradient, Image& image);

  /// Adds `path`'s coverage to `mask`: each pixel keeps the larger of its own and the path's,
  /// so that the mask holds the union of the paths covered into it. The same limits as Fill.
  void Cover(const Path& path, FillRule rule, Mask& mask);

  /// The bytes the coverage kept takes, never more than the rasteriser was given.
  std::size_t coverageBytes() const { return kept_.bytes(); }

 private:
  // The pixels of the target a span function writes, right and bottom excluded.
  struct PixelBox {
    int left, top, right, bottom;
  };
  void Render(const Path& path, FillRule rule, const PixelBox& target, FT_SpanFunc spans,
              void* user);
  void LayDown(const Coverage& coverage, int left, int top, FT_SpanFunc spans, void* user);

  vq::CHandle<FT_LibraryRec_, FT_Done_FreeType> library_;
  // Kept between calls: a frame fills thousands of small paths.
  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<short> contourEnds_;
  RecentCache<Coverage> kept_;
  CacheKey key_;                // the outline moved to its box's corner, kept between calls
  Coverage made_;               // spans as the rasteriser hands them, kept between calls
  std::vector<FT_Span> moved_;  // spans laid down again, kept between calls
};

}  // namespace vq::render
