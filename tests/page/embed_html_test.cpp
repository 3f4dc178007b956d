/*
 * Checks BuildEmbedHtml and EmbedPagePath. BuildEmbedHtml writes an OBJECT/EMBED block whose lines
 * end in CR LF. It follows that block with a visible copy of the same code, escaped a second time
 * and broken with <br>. The first test pins the whole body for one movie. Later tests change one
 * input at a time (loop, sizes, movie path) and compare pieces cut at CR LF by Lines. A
 * parameterized suite runs awkward file names through the movie ID, which is the file name without
 * its extension, and through the link. It checks their escaping in the code and in the copy, and
 * checks that no name adds tags, lines or quotes. EmbedPagePath names temp.html in the movie's
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page/embed_page.h"

namespace vq::page {
namespace {

// The page body for /movies/hello.swf, 300 x 150, looping, written out byte by byte.
const std::string kHelloBody =
    "  <OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"\r\n"
    "          "
    "codebase=\"https://download.example.com/flash2/cabs/swflash.cab#version=4,0,0,0\"\r\n"
    "          ID=hello WIDTH=300 HEIGHT=150>\r\n"
    "          <PARAM NAME=movie VALUE=\"hello.swf\">\r\n"
    "          <PARAM NAME=quality VALUE=high>\r\n"
    "          <PARAM NAME=loop VALUE=true>\r\n"
    "          <EMBED src=\"hello.swf\" loop=true quality=high\r\n"
    "           WIDTH=300 HEIGHT=150 TYPE=\"application/x-shockwave-flash\"\r\n"
    "           PLUGINSPAGE=\"https://www.example.com/shockwave/download/"
    "index.cgi?P1_Prod_Version=ShockwaveFlash\">\r\n"
    "          </EMBED>\r\n"
    "  </OBJECT>\r\n"
    "<br><Br><br>Here is the HTML needed to add this Flash to your web page.<br>"
    "Copy it and paste it in your web page and upload the .swf file.<br><br>"
    "  &lt;OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\"<br>"
    "          "
    "codebase=\"https://download.example.com/flash2/cabs/swflash.cab#version=4,0,0,0\"<br>"
    "          ID=hello WIDTH=300 HEIGHT=150&gt;<br>"
    "          &lt;PARAM NAME=movie VALUE=\"hello.swf\"&gt;<br>"
    "          &lt;PARAM NAME=quality VALUE=high&gt;<br>"
    "          &lt;PARAM NAME=loop VALUE=true&gt;<br>"
    "          &lt;EMBED src=\"hello.swf\" loop=true quality=high\r\n"
    "           WIDTH=300 HEIGHT=150 TYPE=\"application/x-shockwave-flash\"<br>"
    "           PLUGINSPAGE=\"https://www.example.com/shockwave/download/"
    "index.cgi?P1_Prod_Version=ShockwaveFlash\"&gt;<br>"
    "          &lt;/EMBED&gt;<br>"
    "  &lt;/OBJECT&gt;<br>";

/// The body cut at its CR LFs: eleven lines of code, then the two lines of the visible copy.
std::vector<std::string> Lines(const std::string& body) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The search resumes two bytes after each CR LF. In a body like kHelloBody, lines[11] therefore
  // ends with the copy's EMBED start and lines[12] begins with its WIDTH line.
  for (size_t end; (end = body.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(body.substr(start, end - start));
  }
  // The text after the last CR LF is always kept, so a body ending in CR LF gives a final empty
  // entry.
  lines.push_back(body.substr(start));
  return lines;
}

TEST(BuildEmbedHtmlTest, WritesTheBodyByteForByte) {
  // From "/movies/hello.swf" the folders are dropped, giving the ID hello and the link hello.swf.
  EXPECT_EQ(BuildEmbedHtml("/movies/hello.swf", 300, 150, true), kHelloBody);
}

TEST(BuildEmbedHtmlTest, LoopOffSaysFalseInBothCopies) {
  std::string expected = kHelloBody;
  // The search restarts from the front each time. That is finite because "=false" holds no
  // "=true". The body has four hits: VALUE= and loop= in both the code and the copy.
  for (size_t at; (at = expected.find("=true")) != std::string::npos;) {
    expected.replace(at, 5, "=false");
  }
  const std::string body = BuildEmbedHtml("/movies/hello.swf", 300, 150, false);
  EXPECT_EQ(body, expected);
  // Entry 5 is the loop PARAM line of the code.
  EXPECT_EQ(Lines(body)[5], "          <PARAM NAME=loop VALUE=false>");
}

TEST(BuildEmbedHtmlTest, WritesSizesAsPlainDecimals) {
  // -5 and 0 are not refused or clamped. They appear as plain decimals in all four places.
  const std::vector<std::string> lines = Lines(BuildEmbedHtml("/m/a.swf", -5, 0, true));
  EXPECT_EQ(lines[2], "          ID=a WIDTH=-5 HEIGHT=0>");
  EXPECT_EQ(lines[7], "           WIDTH=-5 HEIGHT=0 TYPE=\"application/x-shockwave-flash\"");
  // lines[11] holds the copy's whole first part, so a search is used.
  EXPECT_NE(lines[11].find("ID=a WIDTH=-5 HEIGHT=0&gt;"), std::string::npos);
  // An rfind at position 0 works as a starts-with test on lines[12].
  EXPECT_EQ(lines[12].rfind("           WIDTH=-5 HEIGHT=0 TYPE=", 0), 0u);
}

// One movie path with its expected ID and link. The copy fields differ from the code fields where
// the copy escapes the code's "&" again, so "a&amp;b" is shown as "a&amp;amp;b".
struct NameCase {
  const char* name;
  std::string movieFile;
  std::string codeId;    // movie ID as the code block has it
  std::string codeName;  // file name as the code block has it
  std::string copyId;    // ... and as the source of the visible copy has them
  std::string copyName;
};

class MovieNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(MovieNameTest, InsertsIdAndFileName) {
  const NameCase& c = GetParam();
  const std::vector<std::string> lines = Lines(BuildEmbedHtml(c.movieFile, 300, 150, true));
  // Thirteen pieces, as for hello.swf, means the name added no CR LF.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[2], "          ID=" + c.codeId + " WIDTH=300 HEIGHT=150>");
  EXPECT_EQ(lines[3], "          <PARAM NAME=movie VALUE=\"" + c.codeName + "\">");
  EXPECT_EQ(lines[6], "          <EMBED src=\"" + c.codeName + "\" loop=true quality=high");
  const std::string& copy = lines[11];
  EXPECT_NE(copy.find("<br>          ID=" + c.copyId + " WIDTH=300 HEIGHT=150&gt;<br>"),
            std::string::npos)
      << copy;
  EXPECT_NE(copy.find("&lt;PARAM NAME=movie VALUE=\"" + c.copyName + "\"&gt;<br>"),
            std::string::npos)
      << copy;
  // lines[11] stops at the copy's only CR LF, right after "quality=high", so the EMBED start must
  // end it.
  EXPECT_TRUE(copy.ends_with("&lt;EMBED src=\"" + c.copyName + "\" loop=true quality=high"))
      << copy;
}

TEST_P(MovieNameTest, AddsNoMarkupOfItsOwn) {
  // Whatever the name, the page has exactly the tags, lines and quotes of a plain one, but for
  // the pair around a movie ID that needs them, in the code and in its copy.
  const NameCase& c = GetParam();
  const std::string plain = BuildEmbedHtml("/movies/hello.swf", 300, 150, true);
  const std::string body = BuildEmbedHtml(c.movieFile, 300, 150, true);
  // The counts must equal those of the plain page. Any "<", ">" or line break in a name must
  // therefore come out as an entity or a percent escape.
  for (char character : {'<', '>', '\r', '\n'}) {
    EXPECT_EQ(std::count(body.begin(), body.end(), character),
              std::count(plain.begin(), plain.end(), character))
        << "character " << character;
  }
  // A quoted ID adds one pair of quotes to the code and one to the copy, 4 in all. Quotes inside a
  // name are written as &quot;, so they add none.
  const auto idQuotes = c.codeId.starts_with('"') ? 4 : 0;
  EXPECT_EQ(std::count(body.begin(), body.end(), '"'),
            std::count(plain.begin(), plain.end(), '"') + idQuotes);
}

// gtest prints a failing case by its label and not by its raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

// In "FragmentQueryAndEscape", the link turns "#" into %23 and "?" into %3F. The "%" of "%41"
// becomes %25 because two hex digits follow, while "%zz" stays as it is. The ID is quoted because
// it holds "=". In "BlanksAtTheEnds", only the leading blank of the link is encoded.
INSTANTIATE_TEST_SUITE_P(
    Names, MovieNameTest,
    testing::Values(
        // The ID is the file name alone: the folders it was saved in stay on this machine.
        NameCase{"Plain", "/home/ann/site/sale.swf", "sale", "sale.swf", "sale", "sale.swf"},
        NameCase{"BlankInFolderOnly", "/my movies/hello.swf", "hello", "hello.swf", "hello",
                 "hello.swf"},
        // A name that would end an unquoted ID is quoted; a link in quotes keeps its spaces.
        NameCase{"Spaces", "/my movies/big hello.swf", "\"big hello\"", "big hello.swf",
                 "\"big hello\"", "big hello.swf"},
        NameCase{"AttributesInName", "/m/a onfocus=alert(1) autofocus b.swf",
                 "\"a onfocus=alert(1) autofocus b\"", "a onfocus=alert(1) autofocus b.swf",
                 "\"a onfocus=alert(1) autofocus b\"", "a onfocus=alert(1) autofocus b.swf"},
        NameCase{"QuotesEqualsAndBacktick", "/m/it's=`1`.swf", "\"it's=`1`\"", "it's=`1`.swf",
                 "\"it's=`1`\"", "it's=`1`.swf"},
        NameCase{"Tab", "/m/a\tb.swf", "\"a&#9;b\"", "a%09b.swf", "\"a&amp;#9;b\"", "a%09b.swf"},
        // In a link these would name another file, a part of one, or another scheme.
        NameCase{"FragmentQueryAndEscape", "/m/#1?x=%41%zz.swf", "\"#1?x=%41%zz\"",
                 "%231%3Fx=%2541%zz.swf", "\"#1?x=%41%zz\"", "%231%3Fx=%2541%zz.swf"},
        NameCase{"Backslash", "/m/a\\b.swf", "a\\b", "a%5Cb.swf", "a\\b", "a%5Cb.swf"},
        NameCase{"SchemeLike", "/m/javascript:alert(1).swf", "javascript:alert(1)",
                 "javascript%3Aalert(1).swf", "javascript:alert(1)", "javascript%3Aalert(1).swf"},
        NameCase{"ColonAfterABlank", "/m/clip 12:30.swf", "\"clip 12:30\"", "clip 12:30.swf",
                 "\"clip 12:30\"", "clip 12:30.swf"},
        NameCase{"BlanksAtTheEnds", "/m/ a .swf", "\" a \"", "%20a .swf", "\" a \"", "%20a .swf"},
        NameCase{"NoFolder", "hello.swf", "hello", "hello.swf", "hello", "hello.swf"},
        NameCase{"NoExtension", "/movies/hello", "hello", "hello", "hello", "hello"},
        NameCase{"DotInFolderOnly", "/movies.v2/hello", "hello", "hello", "hello", "hello"},
        NameCase{"TwoDots", "/movies/hello.world.swf", "hello.world", "hello.world.swf",
                 "hello.world", "hello.world.swf"},
        NameCase{"OnlyExtension", "/movies/.swf", "\"\"", ".swf", "\"\"", ".swf"},
        NameCase{"EmptyId", ".swf", "\"\"", ".swf", "\"\"", ".swf"},
        NameCase{"MarkupCharacters", "/m&m/a<b>\"c\".swf", "\"a&lt;b&gt;&quot;c&quot;\"",
                 "a&lt;b&gt;&quot;c&quot;.swf", "\"a&amp;lt;b&amp;gt;&amp;quot;c&amp;quot;\"",
                 "a&amp;lt;b&amp;gt;&amp;quot;c&amp;quot;.swf"},
        NameCase{"Ampersand", "/m&m/a&b.swf", "a&amp;b", "a&amp;b.swf", "a&amp;amp;b",
                 "a&amp;amp;b.swf"},
        NameCase{"TagInName", "/m/<b onload=x>.swf", "\"&lt;b onload=x&gt;\"",
                 "&lt;b onload=x&gt;.swf", "\"&amp;lt;b onload=x&amp;gt;\"",
                 "&amp;lt;b onload=x&amp;gt;.swf"},
        NameCase{"Windows1252Letters", "/films/caf\xC3\xA9\xE2\x82\xAC.swf", "caf\xE9\x80",
                 "caf\xE9\x80.swf", "caf\xE9\x80", "caf\xE9\x80.swf"},
        NameCase{"CharactersBeyondWindows1252", "/m/\xD0\x96\xD1\x83\xD0\xBA.swf",
                 "&#1046;&#1091;&#1082;", "&#1046;&#1091;&#1082;.swf",
                 "&amp;#1046;&amp;#1091;&amp;#1082;", "&amp;#1046;&amp;#1091;&amp;#1082;.swf"},
        NameCase{"NotUtf8", "/m/caf\xE9.swf", "caf%E9", "caf%E9.swf", "caf%E9", "caf%E9.swf"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

// Everything after the last "/" is replaced by temp.html. A path with no "/" gives the bare name.
// Dots and blanks in folder names do not change the split.
TEST(EmbedPagePathTest, PutsThePageInTheMoviesFolder) {
  EXPECT_EQ(EmbedPagePath("/movies/hello.swf"), "/movies/temp.html");
  EXPECT_EQ(EmbedPagePath("/hello.swf"), "/temp.html");
  EXPECT_EQ(EmbedPagePath("hello.swf"), "temp.html");
  EXPECT_EQ(EmbedPagePath("/a.b/c d/x"), "/a.b/c d/temp.html");
}

}  // namespace
}  // namespace vq::page
