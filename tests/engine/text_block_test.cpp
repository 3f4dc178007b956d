/*
 * Tests the text layout engine. LayOutBlock places a text's lines inside a movie of a given width
 * and height. FitFontSize shrinks the font until that block fits with margins. MakeGlyphShapes
 * fills a TextLayout with per-line reading order and line offsets, and MeasureTextFit reports the
 * block's size. Expected values come from fonts::MeasureLine rather than fixed pixel counts, so
 * the tests hold for any font metrics. FitsWithMargin re-checks each size FitFontSize picks by
 * laying the text out at that size and at one point more.
 */
#include "engine/text_block.h"

#include "engine/glyphs.h"

#include "tests/support/recording_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::engine {

namespace {

const TextFont kFont{.name = "DejaVu Sans", .size = 24};

// Measures a single unwrapped line, so expected widths follow the font rather than hard-coded
// numbers.
int32_t WidthOf(const char* line, const TextFont& font = kFont) {
  return fonts::MeasureLine(StyleOf(font), line).extent.width;
}

TEST(LayOutBlock, AlignsEachLineAndCentresTheBlockFromTopToBottom) {
  // An empty string still measures one line's height, since the height depends on the font and not
  // on the characters.
  const int32_t lineHeight = fonts::MeasureLine(StyleOf(kFont), "").extent.height;
  // A tenth of the line height, rounded to nearest: a line height of 28 gives 2.8, so 3.
  // Left-aligned lines start this far in and right-aligned lines end this far from the right edge.
  const auto margin = static_cast<int32_t>(std::lround(lineHeight / 10.0));
  // The third entry is 0 for the empty line that the final break produces.
  const int32_t widths[] = {WidthOf("ab"), WidthOf("abcdef"), 0};
  const struct {
    const char* name;
    LineAlign align;
    double spacing;
    int32_t pitch;  // from one line's top to the next
  } cases[] = {
      {"Left", LineAlign::kLeft, 1.0, lineHeight},
      {"Center", LineAlign::kCenter, 1.0, lineHeight},
      {"Right", LineAlign::kRight, 1.0, lineHeight},
      {"Spaced", LineAlign::kCenter, 1.5, static_cast<int32_t>(std::lround(lineHeight * 1.5))},
      {"Tight", LineAlign::kLeft, 0.5, static_cast<int32_t>(std::lround(lineHeight * 0.5))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextBlock block =
        LayOutBlock("ab\nabcdef\n", kFont, 300, 151, {.align = c.align, .spacing = c.spacing});
    ASSERT_EQ(block.lines.size(), 3u);  // the last line is empty
    // The widest line, "abcdef", sets the block width whatever the alignment.
    EXPECT_EQ(block.width, widths[1]);
    // The two gaps between line tops follow the spacing, but the last line adds a plain line
    // height. With a line height of 28 and spacing 1.5, the pitch is 42 and the height is 2 × 42 +
    // 28 = 112.
    EXPECT_EQ(block.height, 2 * c.pitch + lineHeight);
    // The block is centred vertically with integer division.
    EXPECT_EQ(block.lines[0].y, (151 - block.height) / 2);
    for (size_t k = 0; k < 3; ++k) {
      const BlockLine& line = block.lines[k];
      EXPECT_EQ(line.y, block.lines[0].y + static_cast<int32_t>(k) * c.pitch) << k;
      switch (c.align) {
        case LineAlign::kLeft:
          EXPECT_EQ(line.x, margin) << k;
          break;
        case LineAlign::kRight:
          // Right alignment is checked by where the line ends, not where it starts.
          EXPECT_EQ(line.x + widths[k], 300 - margin) << k;
          break;
        case LineAlign::kCenter:
          // Centred lines ignore the margin, and the empty line's x is 300 / 2.
          EXPECT_EQ(line.x, (300 - widths[k]) / 2) << k;
          break;
      }
    }
  }
}

TEST(LayOutBlock, WrapsLinesWiderThanTheMovieAndNamesAnOverlongWord) {
  // The lines keep a margin of a tenth of the line height from each edge.
  const int32_t margins = 2 * static_cast<int32_t>(std::lround(
                                  fonts::MeasureLine(StyleOf(kFont), "").extent.height / 10.0));
  // The room is exactly "one two" plus both margins. "three" then wraps to its own line, and
  // "Supercalifragilistic" ends up alone on a line and is reported instead of being broken, giving
  // four lines.
  const TextBlock block = LayOutBlock("one two three\nfour Supercalifragilistic", kFont,
                                      WidthOf("one two") + margins, 150, {.wrap = true});
  // One pixel less than the exact fit splits "one two" in two, so the fit test is not off by one.
  EXPECT_EQ(LayOutBlock("one two", kFont, WidthOf("one two") + margins - 1, 150, {.wrap = true})
                .lines.size(),
            2u);
  ASSERT_EQ(block.lines.size(), 4u);
  EXPECT_TRUE(block.wrapped);
  // The wrapped line holds only the five characters of "three"; the space at the break is not
  // carried over.
  EXPECT_EQ(block.lines[1].measured.units.size(), std::string("three").size());
  EXPECT_EQ(block.overlongWords, std::vector<std::string>{"Supercalifragilistic"});
  // Explicit breaks alone do not count as wrapping.
  EXPECT_FALSE(LayOutBlock("one\ntwo", kFont, 300, 150, {.wrap = true}).wrapped);
}

TEST(LayOutBlock, ATextOfBreaksAloneTakesNoRoom) {
  // Unlike the empty last line above, which adds a line height, a text of breaks alone gives a
  // zero-sized block.
  const TextBlock block = LayOutBlock("\n\n", kFont, 300, 150, {});
  EXPECT_EQ(block.width, 0);
  EXPECT_EQ(block.height, 0);
}

// Whether the block at this size stands inside the movie a tenth of a line height from every
// edge.
bool FitsWithMargin(const char* text, int32_t size, int32_t width, int32_t height,
                    const LineOptions& options = {}) {
  TextFont font = kFont;
  font.size = size;
  const TextBlock block = LayOutBlock(text, font, width, height, options);
  // Unrounded here, so the check is at least as strict as LayOutBlock's rounded margin.
  const double margin = block.lineHeight / 10.0;
  return block.width + 2 * margin <= width && block.height + 2 * margin <= height;
}

TEST(FitFontSize, ChoosesTheLargestSizeThatFitsAndNeverEnlarges) {
  const struct {
    const char* name;
    const char* text;
    int32_t size, width, height;
    LineOptions options;
  } cases[] = {
      {"TooWide", "Hello world", 48, 120, 150, {}},
      {"TooTall", "a\nb\nc\nd", 48, 300, 100, {}},
      {"Spaced", "a\nb", 48, 300, 100, {.spacing = 3}},
      {"Wrapped", "the quick brown fox jumps over the lazy dog", 48, 300, 150, {.wrap = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextFont font = kFont;
    font.size = c.size;
    const FittedSize fitted = FitFontSize(c.text, font, c.width, c.height, c.options);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.size, c.size);
    // Together with the next check, this shows the size is the largest that fits: it fits, and one
    // point more does not.
    EXPECT_TRUE(FitsWithMargin(c.text, fitted.size, c.width, c.height, c.options));
    EXPECT_FALSE(FitsWithMargin(c.text, fitted.size + 1, c.width, c.height, c.options));
  }
  // Room to spare keeps the size; it is never made larger.
  const FittedSize kept = FitFontSize("Hi", kFont, 300, 150, {});
  EXPECT_EQ(kept.size, kFont.size);
  EXPECT_TRUE(kept.fits);
}

TEST(FitFontSize, WrappingLetsALongTextStayLarger) {
  const char* text = "the quick brown fox jumps over the lazy dog";
  TextFont font = kFont;
  font.size = 48;
  const int32_t wrapped = FitFontSize(text, font, 300, 150, {.wrap = true}).size;
  // Wrapping trades width for lines, so the same movie holds a larger size than one long line
  // does.
  EXPECT_GT(wrapped, FitFontSize(text, font, 300, 150, {}).size);
  font.size = wrapped;
  // Confirms that the larger size really relies on the text being split.
  EXPECT_GT(LayOutBlock(text, font, 300, 150, {.wrap = true}).lines.size(), 1u);
}

TEST(FitFontSize, SaysWhenEvenOnePointDoesNotFit) {
  const FittedSize fitted = FitFontSize("Hello", kFont, 3, 3, {});
  // Size 1 is the floor; fits then says whether even that is too big for the 3 × 3 movie.
  EXPECT_EQ(fitted.size, 1);
  EXPECT_FALSE(fitted.fits);
}

TEST(MakeGlyphShapes, ReadsEachLineInItsOwnDirectionTopLineFirst) {
  const struct {
    const char* text;
    std::vector<int32_t> order;
  } cases[] = {
      {"ab\ncd", {}},  // left to right throughout: no order of its own
      {"ab\n\u05D0\u05D1\u05D2", {0, 1, 4, 3, 2}},
      {"\u05D0\u05D1\u05D2\nab", {2, 1, 0, 3, 4}},
      // Each line is resolved on its own: the Hebrew line does not turn the Latin one.
      {"\u05D0\u05D1 ab\ncd", {4, 3, 2, 0, 1, 5, 6}},
  };
  for (const auto& c : cases) {
    test::CountingLibrary library;
    TextLayout layout;
    // readingOrder lists character indices, with breaks not counted, in visual order. Each line is
    // resolved separately.
    MakeGlyphShapes(library, c.text, kFont, 300, 150, layout);
    EXPECT_EQ(layout.readingOrder, c.order) << c.text;
  }
}

TEST(MakeGlyphShapes, PlacesEachLineFromTheFirstLinesCorner) {
  test::CountingLibrary library;
  TextLayout layout;
  MakeGlyphShapes(library, "ab\n\nabcdef", kFont, 300, 150, layout, {.align = LineAlign::kLeft});
  const TextBlock block = LayOutBlock("ab\n\nabcdef", kFont, 300, 150, {.align = LineAlign::kLeft});
  // Eight counts "ab" and "abcdef"; the breaks and the empty line add no characters.
  EXPECT_EQ(layout.charCount, 8);
  EXPECT_EQ(layout.originX, block.lines[0].x);
  EXPECT_EQ(layout.originY, block.lines[0].y);
  const int32_t lineHeight = block.lineHeight;
  EXPECT_EQ(layout.lines,
            (std::vector<TextLine>{{0, 0, 0}, {2, 0, lineHeight}, {2, 0, 2 * lineHeight}}));
  // One line is at the origin and needs no line of its own: its calls are as ever.
  MakeGlyphShapes(library, "abcdef", kFont, 300, 150, layout);
  // The same layout object is reused, so this also shows that the lines from the previous call are
  // cleared.
  EXPECT_TRUE(layout.lines.empty());
}

TEST(MeasureTextFit, MeasuresTheWholeBlock) {
  const TextFit fit = MeasureTextFit("ab\nabcdef", kFont, 300, 150);
  const TextBlock block = LayOutBlock("ab\nabcdef", kFont, 300, 150, {});
  EXPECT_EQ(fit.textWidth, WidthOf("abcdef"));
  // Two lines with no trailing break give exactly two line heights.
  EXPECT_EQ(fit.textHeight, 2 * block.lineHeight);
}

}  // namespace

}  // namespace vq::engine
