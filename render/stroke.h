#pragma once
// A glyph's outline drawn as a line: the stroke around it, made by FreeType's stroker.

#include "base/c_handle.h"
#include "model/outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

namespace vq::render {

class Stroker {
 public:
  Stroker();
  Stroker(const Stroker&) = delete;
  Stroker& operator=(const Stroker&) = delete;

  /// The stroke of `glyph`'s contours and bars, `halfWidth` to each side of them, with round
  /// joins: closed contours of lines and quadratic curves in the glyph's own units, to fill by
  /// the non-zero rule. An empty outline for a width that is not positive. Throws
  /// std::runtime_error if FreeType refuses the outline.
  model::GlyphOutline Stroke(const model::GlyphOutline& glyph, long halfWidth);

 private:
  vq::CHandle<FT_LibraryRec_, FT_Done_FreeType> library_;
  vq::CHandle<FT_StrokerRec_, FT_Stroker_Done> stroker_;
};

}  // namespace vq::render
