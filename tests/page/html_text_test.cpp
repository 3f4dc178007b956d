#include "page/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PageValueCase {
  const char* name;
  std::string utf8;
  std::string page;
};

class PageValueTest : public testing::TestWithParam<PageValueCase> {};

TEST_P(PageValueTest, ConvertsToPageText) {
  EXPECT_EQ(PageValue(GetParam().utf8), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PageValueTest,
    testing::Values(PageValueCase{"Ascii", "/movies/hello", "/movies/hello"},
                    PageValueCase{"MarkupCharacters", "a&b<c>\"d'e", "a&amp;b&lt;c&gt;&quot;d'e"},
                    PageValueCase{"LatinLetter", "caf\xC3\xA9", "caf\xE9"},
                    PageValueCase{"EuroSignInUpperHalf", "\xE2\x82\xAC", "\x80"},
                    PageValueCase{"UndefinedByteAsC1Control", "\xC2\x81", "\x81"},
                    PageValueCase{"CyrillicAsReference", "\xD0\x96", "&#1046;"},
                    PageValueCase{"AstralAsReference", "\xF0\x9F\x98\x80", "&#128512;"},
                    PageValueCase{"StrayByteAsPercent", "caf\xE9.swf", "caf%E9.swf"},
                    PageValueCase{"OverlongAsPercent", "\xC0\xAF", "%C0%AF"},
                    PageValueCase{"SurrogateAsPercent", "\xED\xA0\x80", "%ED%A0%80"},
                    PageValueCase{"TruncatedAtEnd", "a\xE2\x82", "a%E2%82"}),
    [](const testing::TestParamInfo<PageValueCase>& info) { return info.param.name; });

TEST(HtmlEscapeTest, EscapesTheFourMarkupCharactersOnly) {
  EXPECT_EQ(HtmlEscape("&#1046; <a href=\"x\">'%E9'</a>"),
            "&amp;#1046; &lt;a href=&quot;x&quot;&gt;'%E9'&lt;/a&gt;");
}

}  // namespace
