// The model built from typed requests, its glyphs drawn by whatever loader it is given.
#include "model/movie_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace vq::model {
namespace {

// Draws a one-point outline per code and nothing for a space, counting its calls per code.
class FakeGlyphs {
 public:
  // The closure captures this, so this FakeGlyphs must outlive any builder that holds the loader.
  // Each call is counted before the code is checked, so throwing and empty calls count too. 'x'
  // throws to act as a glyph that cannot be drawn; a space returns nullopt, which is a character
  // with no shape.
  GlyphLoader Loader() {
    return [this](const GlyphKey& key) -> std::optional<GlyphOutline> {
      ++calls[key.code];
      if (key.code == 'x') throw std::runtime_error("no glyph for x");
      if (key.code == ' ') return std::nullopt;
      GlyphOutline outline;
      outline.elements = {GlyphOutline::Element::MoveTo};
      outline.points = {{key.code, 0}};
      return outline;
    };
  }
  // Keyed by code alone, so the same code in two colours counts twice.
  std::map<uint8_t, int> calls;
};

// Defaults to opaque black, so keys differ only by code unless a colour is given.
GlyphKey Glyph(char code, Rgba color = {0, 0, 0, 255}) {
  GlyphKey key;
  key.family = "Any";
  key.code = static_cast<uint8_t>(code);
  key.color = color;
  return key;
}

TEST(MovieBuilder, DrawsEachDifferentGlyphOnceWithTheLoaderItIsGiven) {
  FakeGlyphs glyphs;
  MovieBuilder builder(glyphs.Loader());
  // The repeated 'a' and the spaces reuse the first load, so there are three shapes: 'a', 'b' and
  // the red 'a'; the spaces have none.
  for (char code : {'a', 'b', 'a', ' ', ' '}) builder.MakeCharacter(Glyph(code));
  builder.MakeCharacter(Glyph('a', {255, 0, 0, 255}));  // another colour: a shape of its own
  const Movie& movie = builder.Finish(Twips::FromPixels(10), Twips::FromPixels(5), 256);
  EXPECT_EQ(glyphs.calls, (std::map<uint8_t, int>{{' ', 1}, {'a', 2}, {'b', 1}}));
  ASSERT_EQ(movie.shapes.size(), 3u);
  EXPECT_EQ(movie.shapes[0].outline.points[0].x, 'a');
  // Characters 0 and 2, both black 'a', point to one shared shape.
  EXPECT_EQ(movie.characters[2].shape, movie.characters[0].shape);
  EXPECT_FALSE(movie.characters[3].shape);
  EXPECT_EQ(movie.shapes[2].color, (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(movie.width, Twips::FromPixels(10));
  EXPECT_EQ(movie.frameRate8_8, 256);
}

TEST(MovieBuilder, AGlyphThatCannotBeDrawnMakesNoCharacter) {
  FakeGlyphs glyphs;
  MovieBuilder builder(glyphs.Loader());
  // The loader's throw passes straight out, and no id is used up, so the next character gets id 1
  // and id 2 is unknown.
  EXPECT_THROW(builder.MakeCharacter(Glyph('x')), std::runtime_error);
  EXPECT_EQ(builder.MakeCharacter(Glyph('a')), 1);
  EXPECT_THROW(builder.Place(2, {}), MovieError);
  builder.Place(1, {});
  EXPECT_EQ(builder.movie().characters.size(), 1u);
  // Finish closes the open frame, so the single Place becomes frame 0 with one change.
  EXPECT_EQ(
      builder.Finish(Twips::FromPixels(1), Twips::FromPixels(1), 1).frames.at(0).changes.size(),
      1u);
}

}  // namespace
}  // namespace vq::model
