// Styled glyphs in the movie file, read back by the tests' own reader: the shadow, the outline
// and the fill, each in styles of its own drawn over the one before, and plain glyphs written
// exactly as before styles existed.
#include "export/swf/swf_encoder.h"

#include "tests/support/square_movie.h"
#include "tests/support/swf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vq::exports::swf {
namespace {

using test::ReadColor;
using test::ReadShape;

constexpr model::Rgba kInk{10, 20, 30, 255};
constexpr model::Rgba kRim{200, 0, 0, 255};
constexpr model::Rgba kShade{0, 0, 0, 128};

// A 10 x 10 pixel square (200 twips) with a hole, clockwise, or with an underline bar too.
model::GlyphOutline Square(bool underlined = false) {
  model::GlyphOutline outline = test::SquareOutline(10, true);
  if (underlined) outline.bars.push_back({0, 12 * 64, 10 * 64, 13 * 64});
  return outline;
}

// A movie of one character showing the shape, placed at (5, 5) pixels at a scale.
model::Movie OneShape(model::Shape shape, double scale = 1) {
  model::Movie movie = test::SquareMovie({kInk});
  movie.shapes[0] = std::move(shape);
  movie.frames.push_back({{{1, test::Place(5, 5, scale)}}});
  return movie;
}

model::Shape Styled(model::GlyphStyle style, bool underlined = false) {
  return {Square(underlined), kInk, style};
}

const test::ReadTag& ShapeTag(const test::ReadMovie& movie) {
  const auto tag = std::find_if(movie.tags.begin(), movie.tags.end(), [](const test::ReadTag& t) {
    return t.code == test::kDefineShape || t.code == test::kDefineShape3 ||
           t.code == test::kDefineShape4;
  });
  if (tag == movie.tags.end()) throw std::runtime_error("no shape in the movie");
  return *tag;
}

ReadShape Encoded(const model::Shape& shape, double scale = 1) {
  return test::ParseDefineShape(ShapeTag(test::ParseMovie(EncodeMovie(OneShape(shape, scale)))));
}

ReadColor Color(model::Rgba c) { return {c.r, c.g, c.b, c.a}; }

model::Stroke Rim(long width = 64) { return {kRim, width}; }

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t byte : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

TEST(StyledShapeTest, PlainShapesKeepTheirTagsAndBytes) {
  // Pinned from the encoder before shapes had styles: a filled square with a hole and an
  // underline, opaque (DefineShape) and translucent (DefineShape3).
  const struct {
    model::Rgba color;
    uint16_t code;
    std::string body;
  } cases[] = {
      {kInk, test::kDefineShape,
       "010050006400082002000a141e000a141e0020140ee3237591b938dd9c02778f351e6abcd"
       "489ab1054801e16e323454dc9c68d8000"},
      {kShade, test::kDefineShape3,
       "0100500064000820020000000080000000008000"
       "20140ee3237591b938dd9c02778f351e6abcd489ab1054801e16e32"
       "3454dc9c68d8000"},
  };
  for (const auto& c : cases) {
    const test::ReadMovie movie =
        test::ParseMovie(EncodeMovie(OneShape({Square(true), c.color, {}})));
    const test::ReadTag& tag = ShapeTag(movie);
    EXPECT_EQ(tag.code, c.code);
    EXPECT_EQ(Hex(tag.body), c.body);
  }
}

TEST(StyledShapeTest, EachStyleTakesTheOldestTagThatHoldsIt) {
  const model::Gradient gradient{kInk, kRim, 0, 640};
  const struct {
    const char* name;
    model::GlyphStyle style;
    uint16_t code;
  } cases[] = {
      {"gradient", {std::nullopt, std::nullopt, gradient}, test::kDefineShape3},
      {"shadow", {std::nullopt, model::Shadow{kInk, 64, 64, 0}, std::nullopt}, test::kDefineShape3},
      {"outline", {Rim(), std::nullopt, std::nullopt}, test::kDefineShape4},
      {"all", {Rim(), model::Shadow{kShade, 64, 64, 0}, gradient}, test::kDefineShape4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ReadMovie movie = test::ParseMovie(EncodeMovie(OneShape(Styled(c.style))));
    EXPECT_EQ(ShapeTag(movie).code, c.code);
  }
}

TEST(StyledShapeTest, TheOutlineIsARoundLineUnderTheFill) {
  const ReadShape shape = Encoded(Styled({Rim(64), std::nullopt, std::nullopt}, true));
  ASSERT_EQ(shape.groups.size(), 2u);

  // Drawn first: the line alone, twice the outline's width (1 pixel each side of the edge),
  // round, around the contours and the bar.
  const test::ReadStyleGroup& rim = shape.groups[0];
  EXPECT_TRUE(rim.fills.empty());
  ASSERT_EQ(rim.lines.size(), 1u);
  EXPECT_EQ(rim.lines[0].width, 40);
  EXPECT_EQ(rim.lines[0].color, Color(kRim));
  EXPECT_EQ(std::tuple(rim.lines[0].startCap, rim.lines[0].join, rim.lines[0].endCap),
            std::tuple(0, 0, 0));
  ASSERT_EQ(rim.paths.size(), 3u);  // two contours and the bar
  for (const test::ReadPath& path : rim.paths) {
    EXPECT_EQ(std::tuple(path.fill0, path.fill1, path.line), std::tuple(0u, 0u, 1u));
  }

  // Then the fill over it, with no line: the contours and the bar in styles of their own.
  const test::ReadStyleGroup& fill = shape.groups[1];
  EXPECT_TRUE(fill.lines.empty());
  ASSERT_EQ(fill.fills.size(), 2u);
  EXPECT_EQ(fill.fills[0].type, 0x00);
  EXPECT_EQ(fill.fills[0].color, Color(kInk));
  ASSERT_EQ(fill.paths.size(), 3u);
  EXPECT_EQ(std::tuple(fill.paths[0].fill0, fill.paths[0].fill1, fill.paths[0].line),
            std::tuple(0u, 1u, 0u));
  EXPECT_EQ(fill.paths[2].fill1, 2u);
  EXPECT_EQ(fill.paths[2].line, 0u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rim.paths[i].points, fill.paths[i].points);

  // The bounds hold the line's outer half; the edges' own do not.
  ASSERT_TRUE(shape.edgeBounds);
  EXPECT_EQ(*shape.edgeBounds, (test::ReadRect{0, 200, 0, 260}));
  EXPECT_EQ(shape.bounds, (test::ReadRect{-20, 220, -20, 280}));
  EXPECT_EQ(shape.flags, 0x01);  // strokes scale with the glyph
}

TEST(StyledShapeTest, TheShadowIsTheGlyphMovedUnderEverything) {
  const model::Shadow shadow{kShade, 128, 64, 320};  // 2 by 1 pixels; the blur is not drawn
  for (const bool outlined : {false, true}) {
    SCOPED_TRACE(outlined ? "outlined" : "filled");
    const ReadShape shape = Encoded(
        Styled({outlined ? std::optional(Rim(32)) : std::nullopt, shadow, std::nullopt}, true));
    ASSERT_EQ(shape.groups.size(), outlined ? 3u : 2u);
    const test::ReadStyleGroup& shade = shape.groups.front();
    const test::ReadStyleGroup& fill = shape.groups.back();
    ASSERT_EQ(shade.fills.size(), 2u);
    for (const test::ReadFill& f : shade.fills) EXPECT_EQ(f.color, Color(kShade));
    if (outlined) {
      // The outline's shadow too: a line as wide as the outline, in the shadow's colour.
      ASSERT_EQ(shade.lines.size(), 1u);
      EXPECT_EQ(shade.lines[0].width, 20);
      EXPECT_EQ(shade.lines[0].color, Color(kShade));
      EXPECT_EQ(shape.groups[1].lines.at(0).color, Color(kRim));
    } else {
      EXPECT_TRUE(shade.lines.empty());
    }
    ASSERT_EQ(shade.paths.size(), fill.paths.size());
    for (std::size_t i = 0; i < fill.paths.size(); ++i) {
      EXPECT_EQ(shade.paths[i].fill1, fill.paths[i].fill1);
      EXPECT_EQ(shade.paths[i].line, outlined ? 1u : 0u);
      std::vector<std::pair<int32_t, int32_t>> moved = fill.paths[i].points;
      for (auto& [x, y] : moved) x += 40, y += 20;
      EXPECT_EQ(shade.paths[i].points, moved);
    }
  }
}

TEST(StyledShapeTest, AnUnderlinedSpaceIsStyledLikeALetter) {
  // The bar alone: each layer's first move selects that layer's styles.
  model::GlyphOutline bar;
  bar.bars.push_back({0, 12 * 64, 10 * 64, 13 * 64});
  const ReadShape shape =
      Encoded({bar, kInk, {Rim(64), model::Shadow{kShade, 64, 64, 0}, std::nullopt}});
  ASSERT_EQ(shape.groups.size(), 3u);
  const std::tuple<uint32_t, uint32_t, uint32_t> selected[] = {{0, 1, 1}, {0, 0, 1}, {0, 1, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(shape.groups[i].paths.size(), 1u);
    const test::ReadPath& path = shape.groups[i].paths[0];
    EXPECT_EQ(std::tuple(path.fill0, path.fill1, path.line), selected[i]);
    EXPECT_EQ(path.points.size(), 5u);
  }
  EXPECT_EQ(shape.groups[0].paths[0].points[0], (std::pair{20, 260}));
  EXPECT_EQ(shape.groups[2].paths[0].points[0], (std::pair{0, 240}));
}

// Where the gradient matrix takes a point (x, y) of the gradient square.
std::pair<double, double> Mapped(const test::ReadMatrix& m, double x, double y) {
  const auto [sx, sy] = m.scale.value_or(std::pair{65536, 65536});
  const auto [r0, r1] = m.rotate.value_or(std::pair{0, 0});
  return {(sx * x + r1 * y) / 65536.0 + m.translateX, (r0 * x + sy * y) / 65536.0 + m.translateY};
}

TEST(StyledShapeTest, TheGradientRunsDownItsBand) {
  const model::Gradient gradient{kRim, kShade, 2 * 64, 12 * 64};  // y = 40 to 240 twips
  const ReadShape shape = Encoded(Styled({std::nullopt, std::nullopt, gradient}, true));
  ASSERT_EQ(shape.groups.size(), 1u);
  ASSERT_EQ(shape.groups[0].fills.size(), 2u);  // the contours' and the bar's
  for (const test::ReadFill& fill : shape.groups[0].fills) {
    EXPECT_EQ(fill.type, 0x10);
    EXPECT_EQ(fill.spread, 0);  // pad: the end colours hold beyond the band
    EXPECT_EQ(fill.stops,
              (std::vector<std::pair<uint8_t, ReadColor>>{{0, Color(kRim)}, {255, Color(kShade)}}));
    ASSERT_TRUE(fill.matrix);
    // The square's left edge lies on the band's top and its right edge on the bottom, whatever
    // the height in the square; the colour changes down the glyph alone.
    for (const double y : {-16384.0, 0.0, 16384.0}) {
      EXPECT_NEAR(Mapped(*fill.matrix, -16384, y).second, 40, 0.5);
      EXPECT_NEAR(Mapped(*fill.matrix, 16384, y).second, 240, 0.5);
    }
    EXPECT_NE(Mapped(*fill.matrix, 0, -16384).first, Mapped(*fill.matrix, 0, 16384).first);
  }
}

TEST(StyledShapeTest, ABandOfNoHeightStillMakesAMatrixAPlayerCanInvert) {
  const model::Gradient flat{kRim, kInk, 5 * 64, 5 * 64};
  const ReadShape shape = Encoded(Styled({std::nullopt, std::nullopt, flat}));
  const test::ReadMatrix& m = *shape.groups.at(0).fills.at(0).matrix;
  const auto [sx, sy] = m.scale.value_or(std::pair{65536, 65536});
  const auto [r0, r1] = m.rotate.value_or(std::pair{0, 0});
  EXPECT_NE(static_cast<int64_t>(sx) * sy - static_cast<int64_t>(r0) * r1, 0);
  EXPECT_NEAR(Mapped(m, 0, 0).second, 100, 1);
}

TEST(StyledShapeTest, StylesScaleWithTheShapeDrawnAtItsCharactersScale) {
  // Placed at half size, the shape is drawn at half size: so are the line, the shadow's offset
  // and the gradient's band.
  const model::GlyphStyle style{Rim(64), model::Shadow{kShade, 128, 64, 0},
                                model::Gradient{kRim, kInk, 2 * 64, 12 * 64}};
  const ReadShape shape = Encoded(Styled(style), 0.5);
  ASSERT_EQ(shape.groups.size(), 3u);
  EXPECT_EQ(shape.groups[0].lines.at(0).width, 20);
  EXPECT_EQ(shape.groups[1].lines.at(0).width, 20);
  EXPECT_EQ(shape.groups[0].paths.at(0).points.at(0), (std::pair{20, 10}));
  EXPECT_EQ(shape.groups[2].paths.at(0).points.at(0), (std::pair{0, 0}));
  const test::ReadMatrix& m = *shape.groups[2].fills.at(0).matrix;
  EXPECT_NEAR(Mapped(m, -16384, 0).second, 20, 0.5);
  EXPECT_NEAR(Mapped(m, 16384, 0).second, 120, 0.5);
}

TEST(StyledShapeTest, LineWidthsAPlayerWouldMisdrawAreLeftOutOrHeld) {
  const struct {
    long width;  // outline units
    std::optional<uint16_t> line;
  } cases[] = {
      {0, std::nullopt},    // a width of 0 is a hairline to a player: no line at all
      {1, 1},               // 0.625 twips: the thinnest line there is
      {64 * 1000, 40000},   // 1,000 pixels each side
      {64 * 10000, 65535},  // beyond what a line holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const ReadShape shape = Encoded(Styled({Rim(c.width), std::nullopt, std::nullopt}));
    if (!c.line) {
      ASSERT_EQ(shape.groups.size(), 1u);
      EXPECT_TRUE(shape.groups[0].lines.empty());
    } else {
      ASSERT_EQ(shape.groups.size(), 2u);
      EXPECT_EQ(shape.groups[0].lines.at(0).width, *c.line);
    }
  }
}

}  // namespace
}  // namespace vq::exports::swf
