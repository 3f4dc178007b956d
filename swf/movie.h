#pragma once
// One movie under construction: its shapes, its characters and the frames played so far.

#include "swf/glyph_shape.h"
#include "swf/movie_units.h"
#include "swf/tags.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace swf {

/// A call that the movie cannot carry out; its message is for the user.
class MovieError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Every character made stands at a depth of its own, so ids and depths share one limit.
inline constexpr int32_t kMaxCharacters = 65535;
inline constexpr int32_t kMaxFrames = 65535;

/// Builds the body of a movie: shape definitions, placements and frames, already encoded.
/// Shapes are written when a character that shows them is first placed, drawn at that
/// character's scale; characters without an outline and transforms that change nothing write
/// nothing.
class Movie {
 public:
  void SetBackground(Rgb color) { background_ = color; }

  /// A new character showing the glyph of key; returns its id, from 1.
  int32_t MakeCharacter(const GlyphKey& key);

  /// Sets the whole placement of a character in the open frame.
  void Place(int32_t id, const Placement& placement);

  /// Closes the open frame. If that fails, the movie refuses every later call: its frames
  /// would no longer be what the calls asked for.
  void ShowFrame();

  /// The complete movie file. An open frame with changes is closed first; a movie without
  /// frames gets one.
  std::vector<uint8_t> Finish(int32_t width, int32_t height, int32_t frameRate);

 private:
  struct Character {
    int shape = -1;                  // index into shapes_, or -1 for a character without outline
    std::optional<Placement> shown;  // as the player's display list holds it
    std::optional<Placement> next;   // asked for in the open frame
  };
  // A glyph's shape, written when a character first shows it. Its outline is scaled by that
  // character's scale then, so that characters at that scale need none in their matrix.
  struct Shape {
    CharacterId id = 0;
    Rgba color;
    fonts::GlyphOutline outline;  // emptied once written
    std::optional<ShapeScale> written;
  };

  void CheckWhole() const;
  void WriteChange(int32_t id, Character& character);
  void WriteShape(Shape& shape, const Matrix& firstMatrix);

  std::optional<Rgb> background_;
  std::vector<Character> characters_;
  std::vector<Shape> shapes_;
  std::map<GlyphKey, int> shapeOfGlyph_;  // -1 for glyphs without outline
  std::vector<int32_t> changed_;          // ids placed in the open frame, first call first
  std::vector<uint8_t> body_;             // encoded tags of the closed frames
  int frameCount_ = 0;
  bool broken_ = false;
};

}  // namespace swf
