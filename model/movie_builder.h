#pragma once
// One movie as the movie library's calls build it, kept as a model instead of being encoded.

#include "model/glyph_key.h"
#include "model/movie.h"
#include "model/movie_error.h"
#include "model/shape_table.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace vq::model {

/// Every character made stands at a depth of its own, so ids and depths share one limit.
inline constexpr int32_t kMaxCharacters = 65535;
inline constexpr int32_t kMaxFrames = 65535;

/// The semantics of the library's calls after createMovie, their arguments in the model's
/// types: character ids from 1, equal glyphs sharing one shape, placements that last until the
/// next one, one change per character and frame (its last placement). A call the movie cannot
/// carry out throws MovieError and a glyph that cannot be drawn std::runtime_error, both
/// changing nothing; running out of memory leaves the movie incomplete, and every later call
/// refuses it.
class MovieBuilder {
 public:
  /// Glyphs are drawn by loadGlyph, once per different key.
  explicit MovieBuilder(GlyphLoader loadGlyph) : loadGlyph_(std::move(loadGlyph)) {}

  void SetBackground(Rgb color);

  /// A new character showing a glyph. Returns its id.
  int32_t MakeCharacter(const GlyphKey& key);

  /// A new character showing a shape drawn by the caller, shared with no other; an empty
  /// outline draws nothing. Returns its id.
  int32_t MakeCharacter(Shape shape);

  /// Sets the whole placement of a character in the open frame; a character without a shape
  /// (a space) has nothing to place.
  void Place(int32_t id, const Placement& placement);

  /// Closes the open frame.
  void ShowFrame();

  /// From now on each frame goes to onFrame as it closes instead of into the movie, whose
  /// frames then stay empty: the movie holds the stage, the shapes and the characters only.
  void HandFramesTo(std::function<void(const Frame&)> onFrame) { onFrame_ = std::move(onFrame); }

  /// The movie as made so far.
  const Movie& movie() const { return movie_; }

  /// Closes an open frame with changes (a movie without frames gets one) and sets the stage
  /// and the rate. The movie as it now stands.
  const Movie& Finish(Twips width, Twips height, uint16_t frameRate8_8);

  /// The movie, moved out of the builder.
  Movie TakeMovie() { return std::move(movie_); }

 private:
  template <typename Call>
  decltype(auto) WhileWhole(Call call);
  int32_t AddCharacter(const GlyphKey& key);
  int32_t AddCharacter(std::optional<uint32_t> shape);
  void CheckRoomForCharacter() const;
  void SetPlacement(int32_t id, const Placement& placement);
  void CloseFrame();

  GlyphLoader loadGlyph_;
  Movie movie_;
  ShapeTable shapes_;
  std::function<void(const Frame&)> onFrame_;
  std::size_t frameCount_ = 0;  // closed, whether kept or handed on
  Frame open_;
  std::vector<uint32_t> openChange_;  // per character: 1 + its change's index in open_, or 0
  bool broken_ = false;
};

}  // namespace vq::model
