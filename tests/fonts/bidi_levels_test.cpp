// A long line's levels are resolved in pieces: they must be the levels FriBidi gives the whole
// line at once, whatever stands at the cuts.
#include "fonts/text_units.h"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<int8_t> WholeLineLevels(const std::u32string& text) {
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  fribidi_get_bidi_types(chars, length, types.data());
  fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  EXPECT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                levels.data()),
            0);
  return levels;
}

// Characters of every kind the resolution tells apart: letters of both directions, European
// and Arabic digits with their separators and terminators, marks, spaces, a tab, neutrals and
// brackets, and a joiner the algorithm sets aside.
const std::u32string kKinds = U"aZשלمر0159٠٣+-.,$%\u0301\u05B4 \t!\"()[]{}«»\u200D";

std::u32string RandomLine(std::mt19937& random, size_t length, const std::u32string& kinds) {
  std::uniform_int_distribution<size_t> pick(0, kinds.size() - 1);
  std::u32string line;
  for (size_t i = 0; i < length; ++i) line += kinds[pick(random)];
  return line;
}

TEST(BidiLevels, AreTheWholeLinesLevelsHoweverLong) {
  std::mt19937 random(20261211);
  // Few kinds make long runs, many make short ones; brackets pair across any stretch.
  const std::u32string kindSets[] = {U"aש0٣ \u0301", kKinds, kKinds + U"()[]{}"};
  for (int round = 0; round < 300; ++round) {
    const size_t length = std::uniform_int_distribution<size_t>(1, 3000)(random);
    const std::u32string line = RandomLine(random, length, kindSets[round % 3]);
    ASSERT_EQ(fonts::BidiLevels(line), WholeLineLevels(line)) << "round " << round;
  }
}

TEST(BidiLevels, KeepBracketPairsThatSpanALongStretch) {
  // A pair opened early and closed late, with more than a piece of text between: its brackets
  // take the direction of what surrounds them.
  std::u32string line = U"ש (";
  for (int i = 0; i < 400; ++i) line += U"a b ";
  line += U") ש";
  const std::vector<int8_t> levels = fonts::BidiLevels(line);
  EXPECT_EQ(levels, WholeLineLevels(line));
  EXPECT_EQ(levels[2], 1);  // the opening bracket reads right to left, as the Hebrew around it
  EXPECT_EQ(levels[line.size() - 3], 1);
}

TEST(BidiLevels, ResolveEmbeddingsIsolatesAndSeparatorsWhole) {
  std::mt19937 random(7);
  const std::u32string withEmbeddings = kKinds + U"()\n\u2029\u202B\u202A\u202C\u2067\u2066\u2069";
  for (int round = 0; round < 50; ++round) {
    const std::u32string line = RandomLine(random, 1000, withEmbeddings);
    ASSERT_EQ(fonts::BidiLevels(line), WholeLineLevels(line)) << "round " << round;
  }
}

TEST(BidiLevels, AreAllZeroWithoutRightToLeft) {
  for (const std::u32string line : {U"Your Text", U"Привет 你好 नमस्ते 123", U""}) {
    EXPECT_EQ(fonts::BidiLevels(line), std::vector<int8_t>(line.size(), 0));
  }
}

}  // namespace
