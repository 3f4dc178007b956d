/*
 * Checks how glyphs become shapes. MakeGlyphParams fills the parameter array for one glyph from
 * size, colour and style. MakeGlyphShapes asks the library for one shape per character and fills
 * the TextLayout's ids, widths, shape scale and centred origin. MeasureTextFit compares
 * fonts::MeasureTextExtent with the movie size.
 */
#include "engine/glyphs.h"

#include "fonts/text_metrics.h"

#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>  // INT32_MIN, INT32_MAX
#include <cstdint>
#include <vector>

namespace vq::engine {
namespace {

using test::CountingLibrary;
using test::RecordingLibrary;

TEST(MakeGlyphParams, CarriesSizeColourAndStyle) {
  const struct {
    uint32_t color;
    bool bold, italic, underline, strikeout;
    // The colour's low byte goes to position 8, the next to 9 and the high byte to 10.
    // kWindowTextColor is not split this way: it gives 8 at position 8. Bold and italic go to 13
    // and 14, underline to 15.
    std::array<int32_t, 6> expected;  // positions 8, 9, 10 and 13, 14, 15
  } cases[] = {
      {0x0000FF, false, false, false, false, {255, 0, 0, 0, 0, 0}},
      {0xFF0000, false, false, false, false, {0, 0, 255, 0, 0, 0}},
      {kWindowTextColor, false, false, false, false, {8, 0, 0, 0, 0, 0}},
      {0x123456, true, true, false, false, {0x56, 0x34, 0x12, 1, 1, 0}},
      {0, false, false, false, true, {0, 0, 0, 0, 0, 0}},  // strike-out comes after them
      {0, false, false, true, false, {0, 0, 0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    TextFont font;
    font.color = c.color;
    font.bold = c.bold, font.italic = c.italic;
    font.underline = c.underline, font.strikeout = c.strikeout;
    // 400 and 200 end up at positions 2 and 3.
    const GlyphParams params = MakeGlyphParams(400, 200, font);
    // The layout the library's callers have always passed, position by position.
    const std::vector<int32_t> expected = {0,   0,  400,           200,           3,
                                           1,   6,  c.expected[0], c.expected[1], c.expected[2],
                                           255, 10, c.expected[3], c.expected[4], c.expected[5]};
    // The expected vector has 15 entries, so the prefix compared is FLASH_GLYPH_PARAM_COUNT long.
    EXPECT_EQ(std::vector<int32_t>(params.begin(), params.begin() + FLASH_GLYPH_PARAM_COUNT),
              expected);
    // Strike-out alone takes the position after them, which only its count of 17 reaches.
    EXPECT_EQ(params[FLASH_GLYPH_STRIKEOUT], c.strikeout ? 1 : 0);
    // The count is 16 without strike-out and 17 with it. Every position after strike-out is 0.
    EXPECT_EQ(GlyphParamCount(font), c.strikeout ? 17 : 16);
    EXPECT_TRUE(std::all_of(params.begin() + FLASH_GLYPH_STRIKEOUT + 1, params.end(),
                            [](int32_t value) { return value == 0; }));
  }
}

TEST(MakeGlyphShapes, MakesOneShapePerCharacterInTextOrder) {
  RecordingLibrary library;
  TextLayout layout;
  const std::string text = "aa\u00E9";  // a repeated letter and an é (233, not negative)
  // Each call passes the font name, the character code, the parameter count and the parameters,
  // and the shape id returned is kept. The UTF-8 é counts as one character (233), so there are
  // three shapes rather than four.
  MakeGlyphShapes(library, text, TextFont{}, 300, 150, layout);
  EXPECT_EQ(library.Lines(),
            (std::vector<std::string>{
                "makeShape \"Arial\" 97 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> 1",
                "makeShape \"Arial\" 97 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> 2",
                "makeShape \"Arial\" 233 16 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 -> 3",
            }));
  EXPECT_EQ(layout.charCount, 3);
  EXPECT_EQ(layout.shapeIds, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(layout.charWidths.size(), 3u);
  EXPECT_EQ(layout.charWidths[0], layout.charWidths[1]);
  EXPECT_GT(layout.charWidths[2], 0);
}

TEST(MakeGlyphShapes, AStruckOutFontHandsTheStrikeOutOnWithItsCount) {
  RecordingLibrary library;
  TextLayout layout;
  TextFont font;
  font.strikeout = true;
  MakeGlyphShapes(library, "a", font, 300, 150, layout);
  // The count 17 brings the strike-out flag along as a trailing 1.
  EXPECT_EQ(library.Lines(),
            std::vector<std::string>{
                "makeShape \"Arial\" 97 17 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 1 -> 1"});
}

TEST(MakeGlyphShapes, ScalesShapesFromFortyEightPoints) {
  for (const auto& [size, scale] : {std::pair{24, 0.5}, {48, 1.0}, {30, 0.625}}) {
    CountingLibrary library;
    TextLayout layout;
    TextFont font;
    font.size = size;
    // Even an empty text sets shapeScale to size / 48.
    MakeGlyphShapes(library, "", font, 300, 150, layout);
    EXPECT_EQ(layout.shapeScale, scale);
  }
}

TEST(MakeGlyphShapes, CentresTheLineTruncatingTowardZero) {
  const std::string text = "Your Text";
  const fonts::TextExtent whole = fonts::MeasureTextExtent({"Arial", 24, false, false}, text);
  ASSERT_GT(whole.width, 0);
  ASSERT_GT(whole.height, 0);
  for (int32_t overhang : {-7, 7, 8, -8, 0}) {
    CountingLibrary library;
    TextLayout layout;
    MakeGlyphShapes(library, text, TextFont{}, whole.width + overhang, whole.height + overhang,
                    layout);
    // The origin is (movie size − text extent) / 2 with C++ division, which truncates toward zero.
    EXPECT_EQ(layout.originX, overhang / 2) << overhang;  // −7 gives −3, not −4
    EXPECT_EQ(layout.originY, overhang / 2) << overhang;
  }
}

TEST(MakeGlyphShapes, CentresWithinTheFullRangeOfSizes) {
  // The difference of size and text leaves 32 bits at the extremes; the half of it does not.
  const std::string text = "Your Text";
  const fonts::TextExtent whole = fonts::MeasureTextExtent({"Arial", 24, false, false}, text);
  CountingLibrary library;
  TextLayout layout;
  MakeGlyphShapes(library, text, TextFont{}, INT32_MIN, INT32_MAX, layout);
  // The subtraction is done in 64 bits: INT32_MIN − width does not fit 32 bits, while half of it
  // does.
  EXPECT_EQ(layout.originX, static_cast<int32_t>((int64_t{INT32_MIN} - whole.width) / 2));
  EXPECT_EQ(layout.originY, static_cast<int32_t>((int64_t{INT32_MAX} - whole.height) / 2));
  EXPECT_LT(layout.originX, -1'073'741'824);
}

TEST(MakeGlyphShapes, MeasuresEachCharacterOnItsOwn) {
  CountingLibrary library;
  TextLayout layout;
  MakeGlyphShapes(library, "iWi", TextFont{}, 300, 150, layout);
  // Each character is measured alone, so the two i's match whatever stands between them.
  EXPECT_EQ(layout.charWidths[0], layout.charWidths[2]);
  EXPECT_GT(layout.charWidths[1], 2 * layout.charWidths[0]);  // W is much wider than i
}

TEST(MakeGlyphShapes, LeavesTheOriginOfAnEmptyText) {
  CountingLibrary library;
  TextLayout layout;
  layout.originX = 17;
  layout.originY = 23;
  // With no characters, the origin keeps its earlier value (17, 23).
  MakeGlyphShapes(library, "", TextFont{}, 300, 150, layout);
  EXPECT_EQ(layout.originX, 17);
  EXPECT_EQ(layout.originY, 23);
}

TEST(MeasureTextExtent, GivesTwentyFourPointArialItsUsualSize) {
  // Arial 24 points is 32 pixels per em: the advances of "Your Text" (21 + 18 + 18 + 11 + 9 +
  // 20 + 18 + 16 + 9 pixels) add up to 140, and ascent plus descent (29 + 7) to 36.
  const fonts::TextExtent extent =
      fonts::MeasureTextExtent({"Arial", 24, false, false}, "Your Text");
  EXPECT_NEAR(extent.width, 140, 2);
  EXPECT_NEAR(extent.height, 36, 1);
}

TEST(MeasureTextFit, ATextFitsUpToTheMovieSizeExactly) {
  const std::string text = "Your Text";
  const fonts::TextExtent whole = fonts::MeasureTextExtent({"Arial", 24, false, false}, text);
  const struct {
    int32_t width, height;
    bool fits;
  } cases[] = {{whole.width, whole.height, true},
               {whole.width - 1, whole.height, false},  // one pixel too narrow
               {whole.width, whole.height - 1, false},
               {0, 0, false}};
  for (const auto& c : cases) {
    // textWidth and textHeight are reported whether or not the text fits. It fits only when the
    // movie is at least as large on both axes.
    const TextFit fit = MeasureTextFit(text, TextFont{}, c.width, c.height);
    EXPECT_EQ(fit.textWidth, whole.width);
    EXPECT_EQ(fit.textHeight, whole.height);
    EXPECT_EQ(fit.fits(), c.fits) << c.width << " x " << c.height;
  }
  // An empty text fits even into 0 by −5.
  EXPECT_TRUE(MeasureTextFit("", TextFont{}, 0, -5).fits());
}

}  // namespace
}  // namespace vq::engine
