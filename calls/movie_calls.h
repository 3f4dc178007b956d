#pragma once
// One movie built by the movie library's calls, their arguments as the calls pass them.

#include "model/movie_builder.h"

#include <cstdint>
#include <string>

namespace vq::calls {

/// The calls after createMovie, each argument decoded into the model's types and the movie
/// built from them, its glyphs drawn from the fonts. A bad argument throws model::MovieError,
/// changing nothing; otherwise failures are the builder's.
class MovieCalls {
 public:
  MovieCalls();

  /// Each channel 0..255.
  void SetBkColor(int32_t red, int32_t green, int32_t blue);

  /// The style of the glyphs made from now on: count FLASH_STYLE_PARAM_COUNT and the style's
  /// parameters, or 0 for plain glyphs. A bad one keeps the style in force.
  void SetGlyphStyle(int32_t count, const int32_t* params);

  /// A new character showing the glyph of a Windows-1252 code in a font, styled by the glyph
  /// parameters (count is one past the last one set, counted from 1) and drawn in the glyph
  /// style in force; with the code FLASH_CODE_UNIT_TEXT, the unit of UTF-8 text that follows
  /// them, shaped; with the code FLASH_CODE_BOX, a box of its own parameters, unstyled.
  /// Returns its id.
  int32_t MakeShape(const char* fontName, int32_t code, int32_t count, const int32_t* params);

  /// Sets the whole placement of a character in the open frame from a transform block.
  void TransformObject(int32_t id, int32_t sameId, const int32_t* block);

  void ShowFrame() { builder_.ShowFrame(); }

  /// Closes the movie with its stage and rate brought into the ranges a player reads.
  const model::Movie& Finish(int32_t width, int32_t height, int32_t frameRate);

  model::MovieBuilder& builder() { return builder_; }

 private:
  model::MovieBuilder builder_;
  std::string unitText_;  // the text of the unit being made, its room kept from call to call
  model::GlyphStyle glyphStyle_;
};

}  // namespace vq::calls
