/*
 * Checks the text helpers the page is built from. PageValue by default writes a character as one
 * byte where the cases expect a single-byte form, as a decimal reference (&#...;) otherwise, and a
 * byte that is not valid UTF-8 as %XX in uppercase. With PageCharset::kUtf8 it keeps valid UTF-8
 * bytes as they are. Markup characters and controls become entities or references in both modes.
 * PageLink encodes what would change the address, HtmlEscape touches only four characters, and
 * AttributeValue decides whether a value needs quotes.
 */
#include "page/html_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vq::page {
namespace {

// A labelled pair: the UTF-8 input and the page text PageValue must give for it with the default
// charset.
struct PageValueCase {
  const char* name;
  std::string utf8;
  std::string page;
};

class PageValueTest : public testing::TestWithParam<PageValueCase> {};

TEST_P(PageValueTest, ConvertsToPageText) {
  EXPECT_EQ(PageValue(GetParam().utf8), GetParam().page);
}

// Each stray byte is encoded on its own. The overlong "\xC0\xAF" becomes "%C0%AF", and a sequence
// cut short at the end is treated the same way. The apostrophe is never escaped.
INSTANTIATE_TEST_SUITE_P(
    Values, PageValueTest,
    testing::Values(PageValueCase{"Ascii", "/movies/hello", "/movies/hello"},
                    PageValueCase{"MarkupCharacters", "a&b<c>\"d'e", "a&amp;b&lt;c&gt;&quot;d'e"},
                    PageValueCase{"ControlsAsReferences", "a\tb\r\n", "a&#9;b&#13;&#10;"},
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

// Valid sequences pass through byte for byte, including the ones the default mode turns into
// references. Markup and tab are still escaped, and malformed bytes still become %XX.
TEST(PageValueTest, KeepsEveryCharacterAsItsUtf8BytesInAUtf8Page) {
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\x96\xD1\x83\xD0\xBA"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xC2\x81", "\xC2\x81"},
      {"a&b<c>\"d\tе", "a&amp;b&lt;c&gt;&quot;d&#9;е"},
      {"caf\xE9 \xC0\xAF", "caf%E9 %C0%AF"},
  };
  for (const auto& [utf8, page] : cases) {
    EXPECT_EQ(PageValue(utf8, PageCharset::kUtf8), page) << utf8;
  }
  // In a UTF-8 page the link keeps the character's bytes and the blank, but "#" still becomes %23.
  EXPECT_EQ(PageLink("\xD0\x96 #1.svg", PageCharset::kUtf8), "\xD0\x96 %231.svg");
}

// The & of an existing reference is escaped again. The apostrophe and the "%" stay as they are.
TEST(HtmlEscapeTest, EscapesTheFourMarkupCharactersOnly) {
  EXPECT_EQ(HtmlEscape("&#1046; <a href=\"x\">'%E9'</a>"),
            "&amp;#1046; &lt;a href=&quot;x&quot;&gt;'%E9'&lt;/a&gt;");
}

}  // namespace

namespace {

TEST(PageLinkTest, EncodesWhatABrowserWouldReadAsPartOfTheAddress) {
  const std::pair<std::string, std::string> cases[] = {
      {"hello world.swf", "hello world.swf"},  // a blank inside stays: it names the same file
      {"a#b?c.swf", "a%23b%3Fc.swf"},
      {"100%41.swf", "100%2541.swf"},
      {"100%.swf", "100%.swf"},  // no escape follows: the browser keeps the "%"
      {"50%zz%4.swf", "50%zz%4.swf"},
      {"a\\b.swf", "a%5Cb.swf"},
      {"a\nb\r\x7f.swf", "a%0Ab%0D%7F.swf"},
      {"  a  ", "%20%20a%20%20"},
      {"javascript:x.swf", "javascript%3Ax.swf"},
      {"C:x.swf", "C%3Ax.swf"},
      {"12:30.swf", "12:30.swf"},  // a scheme starts with a letter
      {"a<b>&\"c\".swf", "a&lt;b&gt;&amp;&quot;c&quot;.swf"},
      {"caf\xC3\xA9#.swf", "caf\xE9%23.swf"},
      {"caf\xE9.swf", "caf%E9.swf"},
  };
  // Each case pairs a name with its expected link. A colon becomes %3A only after text starting
  // with a letter. Blanks become %20 only at the ends. Markup characters become entities after the
  // address encoding.
  for (const auto& [name, link] : cases) EXPECT_EQ(PageLink(name), link) << name;
}

TEST(AttributeValueTest, QuotesWhatWouldEndAnUnquotedValue) {
  // The first argument decides and the second is returned. Blanks, tab, quotes, "=", "<", ">", the
  // backtick and an empty value all force quotes.
  for (const char* name : {"a b", "a\tb", "a\"b", "a'b", "a=b", "a<b", "a>b", "a`b", ""}) {
    EXPECT_EQ(AttributeValue(name, "text"), "\"text\"") << name;
  }
  // "&", "#", "?", "%" and non-ASCII bytes do not end an unquoted value, so the text comes back
  // bare.
  for (const char* name : {"/movies/hello", "a&b", "caf\xC3\xA9", "#1?%41"}) {
    EXPECT_EQ(AttributeValue(name, "text"), "text") << name;
  }
}

}  // namespace
}  // namespace vq::page
