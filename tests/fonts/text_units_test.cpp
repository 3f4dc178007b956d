// Texts of many scripts: the units that move as one, the glyphs that draw them and the fonts
// that have them.
#include "fonts/text_units.h"
#include "fonts/fallback.h"
#include "fonts/shaping.h"
#include "fonts/text_metrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq::fonts {
namespace {

std::vector<std::string> UnitTexts(const std::string& utf8) {
  std::vector<std::string> texts;
  const fonts::SplitLine line = fonts::SplitUnits(utf8);
  for (const fonts::TextUnit& unit : line.units) texts.push_back(line.Utf8(unit));
  return texts;
}

std::string FamilyOf(const fonts::Face& face) { return face.handle()->family_name; }

fonts::ShapedUnit Shape(const std::string& unit) {
  return fonts::ShapeUnit("Arial", false, false, unit, 64, FT_LOAD_NO_HINTING);
}

TEST(SplitUnits, CutsEachScriptIntoItsUnitsInVisualOrder) {
  const struct {
    const char* text;
    std::vector<std::string> units;  // left to right on the line
  } cases[] = {
      {"Привет, мир", {"П", "р", "и", "в", "е", "т", ",", " ", "м", "и", "р"}},
      {"Καλημέρα", {"Κ", "α", "λ", "η", "μ", "έ", "ρ", "α"}},
      {"你好，世界", {"你", "好", "，", "世", "界"}},
      // Right to left: the first letter stands rightmost.
      {"שלום עולם", {"ם", "ל", "ו", "ע", " ", "ם", "ו", "ל", "ש"}},
      // Joined letters move as one word; the first word stands rightmost.
      {"مرحبا بالعالم", {"بالعالم", " ", "مرحبا"}},
      {"नमस्ते दुनिया", {"नमस्ते", " ", "दुनिया"}},
      // A letter with a combining accent is one unit.
      {"e\u0301te\u0301", {"e\u0301", "t", "e\u0301"}},
      // Numbers after a right-to-left word belong to its run.
      {"Hello שלום 123", {"H", "e", "l", "l", "o", " ", "1", "2", "3", " ", "ם", "ו", "ל", "ש"}},
      // Brackets in a right-to-left run are mirrored.
      {"(שלום)", {"(", "ם", "ו", "ל", "ש", ")"}},
      {"\U0001F468\u200D\U0001F467b", {"\U0001F468\u200D\U0001F467", "b"}},
      // A soft hyphen or a direction mark stands alone, as the code page's characters do.
      {"a\u00ADb\u200E", {"a", "\u00AD", "b", "\u200E"}},
      {"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7",
       {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"}},
      {"", {}},
      {"ab\xFF", {"a", "b", "\uFFFD"}},
  };
  for (const auto& c : cases) EXPECT_EQ(UnitTexts(c.text), c.units) << c.text;
}

TEST(SplitUnits, MarksTheUnitsOfRightToLeftRuns) {
  std::vector<bool> rightToLeft;
  for (const fonts::TextUnit& unit : fonts::SplitUnits("ab שב").units) {
    rightToLeft.push_back(unit.rightToLeft);
  }
  EXPECT_EQ(rightToLeft, (std::vector<bool>{false, false, false, true, true}));
}

TEST(SplitUnits, GivesTheOrderTheUnitsAreReadIn) {
  const struct {
    const char* text;
    std::vector<int32_t> order;  // the visual index of each unit, as they are read
  } cases[] = {
      // Left to right throughout: no order to keep apart from the visual one.
      {"Your Text", {}},
      {"Привет", {}},
      {"", {}},
      {"שלום עולם", {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"مرحبا بالعالم", {2, 1, 0}},
      // Latin and digits read left to right, the Hebrew word between them from its right end.
      {"Hello שלום 123", {0, 1, 2, 3, 4, 5, 13, 12, 11, 10, 9, 6, 7, 8}},
      // A right-to-left line (a b ' ' ם ו ל ש on screen): its Latin word stands leftmost, yet
      // is read last, left to right.
      {"שלום ab", {6, 5, 4, 3, 2, 0, 1}},
      // Read as they stand, though past Hebrew in the code charts.
      {"你好", {}},
      {"ש", {}},
      // Past Hebrew, no right-to-left letter, yet an override turns its letters around.
      {"\u202Eabc", {0, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts::SplitUnits(c.text).readingOrder, c.order) << c.text;
  }
}

TEST(ShapeUnit, DrawsEachScriptInAFontThatHasIt) {
  const struct {
    const char* unit;
    const char* family;
    size_t glyphs;
  } cases[] = {
      {"Ж", "Liberation Sans", 1},
      {"λ", "Liberation Sans", 1},
      {"ש", "Liberation Sans", 1},
      {"你", "WenQuanYi Micro Hei", 1},
      {"مرحبا", "DejaVu Sans", 5},
      {"e\u0301", "Liberation Sans", 1},  // composed into the font's own é
  };
  for (const auto& c : cases) {
    const fonts::ShapedUnit shaped = Shape(c.unit);
    EXPECT_EQ(FamilyOf(*shaped.face), c.family) << c.unit;
    EXPECT_EQ(shaped.glyphs.size(), c.glyphs) << c.unit;
    EXPECT_GT(shaped.advance, 0) << c.unit;
    for (const fonts::ShapedGlyph& glyph : shaped.glyphs) EXPECT_NE(glyph.index, 0u) << c.unit;
  }
}

TEST(ShapeUnit, JoinsArabicLettersAndStacksDevanagari) {
  // Within a word a letter takes its joined form, not the one it has standing alone.
  const fonts::ShapedUnit word = Shape("بب");
  const fonts::ShapedUnit alone = Shape("ب");
  ASSERT_EQ(word.glyphs.size(), 2u);
  EXPECT_NE(word.glyphs[0].index, alone.glyphs[0].index);
  EXPECT_NE(word.glyphs[1].index, alone.glyphs[0].index);

  const fonts::ShapedUnit namaste = Shape("नमस्ते");
  EXPECT_EQ(FamilyOf(*namaste.face), "Lohit Devanagari");
  EXPECT_LT(namaste.glyphs.size(), 6u);  // स् + त stack into one conjunct
}

TEST(MeasureLine, KeepsTheCodePageForCharactersTheFontHas) {
  const fonts::MeasuredLine line = fonts::MeasureLine({"Arial", 24, false, false}, "Aé€ЖAe\u0301");
  std::vector<int> codes;
  int sum = 0;
  for (size_t i = 0; i < line.units.size(); ++i) {
    const fonts::MeasuredUnit& unit = line.unit(i);
    codes.push_back(unit.code);
    EXPECT_GT(unit.width, 0) << unit.text;
    sum += unit.width;
  }
  EXPECT_EQ(codes, (std::vector<int>{'A', 0xE9, 0x80, -1, 'A', -1}));
  EXPECT_EQ(line.extent.width, sum);
  // A unit that comes again is measured once.
  EXPECT_EQ(line.units, (std::vector<int32_t>{0, 1, 2, 3, 0, 4}));
  // The composed and the decomposed é are one letter of one width.
  EXPECT_EQ(line.unit(5).width, line.unit(1).width);

  // A bracket of a right-to-left run is drawn mirrored, by the code of its mirror, though the
  // same bracket stands unmirrored earlier on the line: "(a) ש(ש)" shows as "(a) (ש)ש".
  const fonts::MeasuredLine brackets = fonts::MeasureLine({"Arial", 24, false, false}, "(a) ש(ש)");
  std::vector<int> bracketCodes;
  for (size_t i = 0; i < brackets.units.size(); ++i) bracketCodes.push_back(brackets.unit(i).code);
  EXPECT_EQ(bracketCodes, (std::vector<int>{'(', 'a', ')', ' ', '(', -1, ')', -1}));
}

TEST(MissingCharacters, NamesWhatNoInstalledFontDraws) {
  // A private-use character no font has, and one the fallback fonts have.
  const auto missing = fonts::MissingCharacters("Arial", false, false, "a\uE000\uE000你");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].character, U'\uE000');
  // Drawn as the chosen font's missing-glyph box: glyph 0, with an outline and an advance.
  const fonts::ShapedUnit box = Shape("\uE000");
  EXPECT_EQ(FamilyOf(*box.face), "Liberation Sans");
  ASSERT_EQ(box.glyphs.size(), 1u);
  EXPECT_EQ(box.glyphs[0].index, 0u);
  EXPECT_GT(box.advance, 0);
}

TEST(IsValidUtf8, RejectsMalformedBytes) {
  EXPECT_TRUE(fonts::IsValidUtf8("Привет"));
  EXPECT_TRUE(fonts::IsValidUtf8(""));
  EXPECT_FALSE(fonts::IsValidUtf8("\xC3"));
  EXPECT_FALSE(fonts::IsValidUtf8("a\xFF"));
  EXPECT_FALSE(fonts::IsValidUtf8("\xED\xA0\x80"));  // a lone surrogate
}

}  // namespace
}  // namespace vq::fonts
