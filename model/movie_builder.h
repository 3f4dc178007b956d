#pragma once
// One movie as the movie library's calls build it, kept as a model instead of being encoded.

#include "model/glyph_key.h"
#include "model/movie.h"
#include "model/shape_table.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace model {

/// A call that the movie cannot carry out; its message is for the user.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Every character made stands at a depth of its own, so ids and depths share one limit.
inline constexpr int32_t kMaxCharacters = 65535;
inline constexpr int32_t kMaxFrames = 65535;

/// The semantics of the library's calls after createMovie, with their arguments as the calls
/// pass them: character ids from 1, equal glyphs sharing one shape, placements that last until
/// the next one, one change per character and frame (its last placement). A bad argument
/// throws MovieError and a font that cannot draw std::runtime_error, both changing nothing;
/// running out of memory leaves the movie incomplete, and every later call refuses it.
class MovieBuilder {
 public:
  void SetBkColor(int32_t red, int32_t green, int32_t blue);

  /// A new character showing the glyph of a Windows-1252 code in a font, styled by the glyph
  /// parameters (count is one past the last one set, counted from 1); with the code
  /// FLASH_CODE_UNIT_TEXT, the unit of UTF-8 text that follows them, shaped. Returns its id.
  int32_t MakeShape(const char* fontName, int32_t code, int32_t count, const int32_t* params);

  /// Sets the whole placement of a character in the open frame from a transform block; a
  /// character without a shape (a space) has nothing to place.
  void TransformObject(int32_t id, int32_t sameId, const int32_t* block);

  /// Closes the open frame.
  void ShowFrame();

  /// From now on each frame goes to onFrame as it closes instead of into the movie, whose
  /// frames then stay empty: the movie holds the stage, the shapes and the characters only.
  void HandFramesTo(std::function<void(const Frame&)> onFrame) { onFrame_ = std::move(onFrame); }

  /// The movie as made so far.
  const Movie& movie() const { return movie_; }

  /// Closes an open frame with changes (a movie without frames gets one) and sets the stage
  /// and the rate, brought into the ranges a player reads. The movie as it now stands.
  const Movie& Finish(int32_t width, int32_t height, int32_t frameRate);

  /// The movie, moved out of the builder.
  Movie TakeMovie() { return std::move(movie_); }

 private:
  template <typename Call>
  decltype(auto) Guarded(Call call);
  int32_t MakeCharacter(const GlyphKey& key);
  void Place(int32_t id, const Placement& placement);
  void CloseFrame();

  Movie movie_;
  ShapeTable shapes_;
  std::string unitText_;  // the text of the unit being made, its room kept from call to call
  std::function<void(const Frame&)> onFrame_;
  std::size_t frameCount_ = 0;  // closed, whether kept or handed on
  Frame open_;
  std::vector<uint32_t> openChange_;  // per character: 1 + its change's index in open_, or 0
  bool broken_ = false;
};

}  // namespace model
