#include "export/swf/glyph_shape.h"
#include "calls/glyph_loading.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vq::exports::swf {
namespace {

using calls::LoadGlyph;
using model::GlyphKey;

GlyphKey Key(char code) {
  GlyphKey key;
  key.family = "DejaVu Sans";
  key.code = static_cast<uint8_t>(code);
  key.color = {8, 0, 0, 255};
  return key;
}

std::optional<DefineShape> MakeGlyphShape(const GlyphKey& key, ShapeScale scale = {}) {
  const auto outline = LoadGlyph(key);
  if (!outline) return std::nullopt;
  return ShapeOf({*outline, key.color, {}}, scale);
}

std::size_t Edges(const DefineShape& shape) {
  return static_cast<std::size_t>(
      std::count_if(shape.records.begin(), shape.records.end(),
                    [](const ShapeRecord& r) { return !std::holds_alternative<StyleChange>(r); }));
}

TEST(GlyphShapeTest, ALetterIsFilledBelowAndRightOfTheCellsTopLeft) {
  const auto shape = MakeGlyphShape(Key('A'));
  ASSERT_TRUE(shape);
  EXPECT_GT(Edges(*shape), 3u);
  EXPECT_EQ(shape->fillStyles, (std::vector<FillStyle>{Rgba{8, 0, 0, 255}}));
  // A capital at 64 pixels per em: it starts a little below the top (the ascent is larger than
  // the cap height), ends on the baseline, and is about two thirds of an em wide.
  EXPECT_GE(shape->bounds.xMin.value, -20);
  EXPECT_GT(shape->bounds.yMin.value, 5 * 20);
  EXPECT_LT(shape->bounds.yMax.value, 64 * 20);
  EXPECT_GT(shape->bounds.xMax.value - shape->bounds.xMin.value, 30 * 20);
  EXPECT_GT(shape->bounds.yMax.value - shape->bounds.yMin.value, 40 * 20);
}

TEST(GlyphShapeTest, AShapeDrawnAtHalfSizeHasHalfTheCoordinates) {
  const auto full = MakeGlyphShape(Key('H'));
  const auto half = MakeGlyphShape(Key('H'), {0.5, 0.5});
  ASSERT_TRUE(full && half);
  EXPECT_EQ(half->records.size(), full->records.size());
  EXPECT_NEAR(half->bounds.xMax.value, full->bounds.xMax.value / 2.0, 1.0);
  EXPECT_NEAR(half->bounds.yMax.value, full->bounds.yMax.value / 2.0, 1.0);
}

TEST(GlyphShapeTest, CurvedLettersKeepTheirCurves) {
  const auto shape = MakeGlyphShape(Key('o'));
  ASSERT_TRUE(shape);
  EXPECT_TRUE(std::any_of(shape->records.begin(), shape->records.end(), [](const ShapeRecord& r) {
    return std::holds_alternative<CurvedEdge>(r);
  }));
}

TEST(GlyphShapeTest, ASpaceHasNoShapeUnlessUnderlined) {
  EXPECT_FALSE(LoadGlyph(Key(' ')));
  GlyphKey underlined = Key(' ');
  underlined.underline = true;
  const auto bar = MakeGlyphShape(underlined);
  ASSERT_TRUE(bar);
  EXPECT_EQ(Edges(*bar), 4u);
  EXPECT_EQ(bar->fillStyles.size(), 1u);
  EXPECT_GT(bar->bounds.yMin.value, 40 * 20);  // below the baseline region's top
}

TEST(GlyphShapeTest, UnderlineIsABarOfItsOwnBelowTheLetter) {
  GlyphKey key = Key('g');
  const auto plain = MakeGlyphShape(key);
  key.underline = true;
  const auto underlined = MakeGlyphShape(key);
  ASSERT_TRUE(plain && underlined);
  EXPECT_EQ(Edges(*underlined), Edges(*plain) + 4);
  EXPECT_EQ(underlined->fillStyles.size(), 2u);
  EXPECT_LE(underlined->bounds.xMin.value, 0);  // the bar spans the whole advance
}

TEST(GlyphShapeTest, StrikeOutIsABarOfItsOwnThroughTheLetter) {
  GlyphKey key = Key('x');
  const auto plain = MakeGlyphShape(key);
  key.strikeout = true;
  const auto struck = MakeGlyphShape(key);
  key.underline = true;
  const auto both = MakeGlyphShape(key);
  ASSERT_TRUE(plain && struck && both);
  EXPECT_EQ(Edges(*struck), Edges(*plain) + 4);
  EXPECT_EQ(struck->fillStyles.size(), 2u);
  EXPECT_LE(struck->bounds.xMin.value, 0);  // the bar spans the whole advance
  // Through the lowercase letter: within its height, clear of its top and its baseline.
  EXPECT_EQ(struck->bounds.yMin.value, plain->bounds.yMin.value);
  EXPECT_EQ(struck->bounds.yMax.value, plain->bounds.yMax.value);
  EXPECT_EQ(Edges(*both), Edges(*plain) + 8);
  EXPECT_GT(both->bounds.yMax.value, plain->bounds.yMax.value);  // the underline below
}

TEST(GlyphShapeTest, BoldAndItalicChangeTheOutline) {
  const auto plain = MakeGlyphShape(Key('l'));
  GlyphKey bold = Key('l');
  bold.bold = true;
  GlyphKey italic = Key('l');
  italic.italic = true;
  const auto boldShape = MakeGlyphShape(bold);
  const auto italicShape = MakeGlyphShape(italic);
  ASSERT_TRUE(plain && boldShape && italicShape);
  auto width = [](const DefineShape& s) { return s.bounds.xMax.value - s.bounds.xMin.value; };
  EXPECT_GT(width(*boldShape), width(*plain));
  EXPECT_GT(width(*italicShape), width(*plain));  // slanted: the top leans right
}

TEST(GlyphShapeTest, AnUnknownFamilyFallsBackToTheUsualSubstitute) {
  GlyphKey key = Key('A');
  key.family = "No Such Family Anywhere";
  const auto shape = MakeGlyphShape(key);
  ASSERT_TRUE(shape);
  EXPECT_GT(Edges(*shape), 3u);
}

TEST(GlyphShapeTest, OutlinesBecomeRecordsInTwips) {
  using Element = model::GlyphOutline::Element;
  model::GlyphOutline outline;
  // A 1-pixel square (64 units) with one curved side, counter-clockwise on screen.
  outline.elements = {Element::MoveTo, Element::LineTo, Element::QuadTo, Element::LineTo,
                      Element::LineTo};
  outline.points = {{0, 0}, {0, 64}, {96, 32}, {64, 0}, {64, 0}, {0, 0}};
  const auto shape = ShapeOf({outline, {1, 2, 3, 255}, {}});
  ASSERT_TRUE(shape);
  StyleChange start;
  start.moveTo = StyleChange::MoveTo{Twips{0}, Twips{0}};
  start.fillStyle0 = 1;
  const std::vector<ShapeRecord> expected = {
      start, StraightEdge{Twips{0}, Twips{20}},
      CurvedEdge{Twips{30}, Twips{-10}, Twips{-10}, Twips{-10}},
      // the zero-length line is left out
      StraightEdge{Twips{-20}, Twips{0}}};
  EXPECT_EQ(shape->records, expected);
  // The curve reaches x = 22.5 twips (at t = 0.75), beyond both of its ends.
  EXPECT_EQ(shape->bounds, (Rect{Twips{0}, Twips{23}, Twips{0}, Twips{20}}));
}

}  // namespace
}  // namespace vq::exports::swf
