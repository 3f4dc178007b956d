#include "fonts/line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vq::fonts {

namespace {

using Lines = std::vector<std::string>;

Lines Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

const fonts::FontStyle kFont{"DejaVu Sans", 24};

TEST(SplitLines, CutsAtEveryMandatoryBreak) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"one line", {"one line"}},
      {"", {""}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},  // CR LF is one break
      {"a\rb", {"a", "b"}},
      {"a\vb\fc", {"a", "b", "c"}},
      {"a\u0085b", {"a", "b"}},
      {"a\u2028b\u2029c", {"a", "b", "c"}},
      {"a\n\nb\n", {"a", "", "b", ""}},  // an empty line between, and an empty last line
      {"\r\r\n", {"", "", ""}},
      {"\u00C2\u2027", {"\u00C2\u2027"}},  // lead bytes of NEL and U+2028 alone break nothing
  };
  for (const auto& c : cases) EXPECT_EQ(Strings(fonts::SplitLines(c.text)), c.lines) << c.text;
}

// A width of one pixel puts each piece the line may break into on a line of its own, so the
// lines show where Unicode's line breaking allows a break.
TEST(WrapLine, BreaksOnlyWhereUnicodeAllows) {
  const struct {
    const char* name;
    const char* text;
    Lines lines;
  } cases[] = {
      {"AfterBlanksWhichAreDropped", "one  two three", {"one", "two", "three"}},
      {"NeverBeforePunctuation", "Hello, world! (yes)", {"Hello,", "world!", "(yes)"}},
      {"AfterAHyphen", "well-known", {"well-", "known"}},
      {"BetweenIdeographs", "漢字かな", {"漢", "字", "か", "な"}},
      {"NotBeforeAClosingIdeographicStop", "漢字。", {"漢", "字。"}},
      {"NotInsideANumber", "3.14 m", {"3.14", "m"}},
      {"KeepsAnIndent", "  ab cd", {"  ab", "cd"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Strings(fonts::WrapLine(c.text, kFont, 1).lines), c.lines) << c.name;
  }
}

TEST(WrapLine, FillsEachLineAsFarAsItsWidthAllows) {
  const int32_t width = fonts::MeasureLine(kFont, "aa bb").extent.width;
  const fonts::WrappedLine wrapped = fonts::WrapLine("aa bb cc dd ee", kFont, width);
  EXPECT_EQ(Strings(wrapped.lines), (Lines{"aa bb", "cc dd", "ee"}));
  EXPECT_TRUE(wrapped.overlongWords.empty());
  // A line one pixel narrower takes a word less.
  EXPECT_EQ(Strings(fonts::WrapLine("aa bb aa bb", kFont, width - 1).lines),
            (Lines{"aa", "bb", "aa", "bb"}));
}

TEST(WrapLine, LeavesALineThatFitsAsItIsBlanksAndAll) {
  const fonts::WrappedLine wrapped = fonts::WrapLine("aa bb ", kFont, 1000);
  EXPECT_EQ(Strings(wrapped.lines), (Lines{"aa bb "}));
}

TEST(WrapLine, KeepsAWordWiderThanTheWidthWholeAndNamesIt) {
  const int32_t width = fonts::MeasureLine(kFont, "abc").extent.width;
  const fonts::WrappedLine wrapped = fonts::WrapLine("ab Supercalifragilistic cd", kFont, width);
  EXPECT_EQ(Strings(wrapped.lines), (Lines{"ab", "Supercalifragilistic", "cd"}));
  EXPECT_EQ(Strings(wrapped.overlongWords), (Lines{"Supercalifragilistic"}));
}

}  // namespace

}  // namespace vq::fonts
