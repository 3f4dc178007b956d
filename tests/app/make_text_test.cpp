// make's texts of several lines: --text-file, and what --wrap and --fit say they did.
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vq::app {

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunMake;
using test::TempFolder;

/// The trace of a build of the text that these arguments give.
std::string TraceOf(const TempFolder& folder, std::vector<std::string> textArgs) {
  // Each call builds with Typewriter and seed 1, writes its trace to the same t.txt and reads it
  // back at once, so two calls in one folder compare two separate runs.
  const std::string trace = (folder / "t.txt").string();
  std::vector<std::string> args = {"--effect", "Typewriter", "--seed", "1",
                                   "--trace",  trace,        "-o",     (folder / "x").string()};
  args.insert(args.end(), textArgs.begin(), textArgs.end());
  const test::RunResult run = RunMake(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return ReadFile(trace);
}

// The cases show that only one final break is dropped, that CR LF anywhere reads as LF, and that a
// leading byte-order mark is dropped; each is compared, trace for trace, with the same text given
// by --text.
TEST(MakeTextFile, ReadsTheTextWithoutTheBreakThatEndsTheFile) {
  const struct {
    const char* name;
    const char* file;
    const char* text;
  } cases[] = {
      {"LastLineEndsInLf", "Hello\nWorld\n", "Hello\nWorld"},
      {"LastLineEndsInCrLf", "Hello\r\nWorld\r\n", "Hello\nWorld"},
      {"NoFinalBreak", "Hello\nWorld", "Hello\nWorld"},
      {"AnEmptyLastLineStays", "Hello\n\n", "Hello\n"},
      {"ByteOrderMark", "\xEF\xBB\xBFHello\n", "Hello"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    test::WriteFile(folder / "text.txt", c.file);
    const std::string fromFile = TraceOf(folder, {"--text-file", (folder / "text.txt").string()});
    EXPECT_EQ(fromFile, TraceOf(folder, {"--text", c.text}));
  }
}

TEST(MakeTextFile, AFileThatIsNotUtf8IsAUsageErrorThatWritesNothing) {
  const TempFolder folder;
  test::WriteFile(folder / "text.txt",
                  "Gr\xFC\xDF"
                  "e\n");
  const test::RunResult run =
      RunMake({"--text-file", (folder / "text.txt").string(), "-o", (folder / "x").string()});
  EXPECT_EQ(run.status, 2);
  // The message names the option and quotes the path as it was given.
  EXPECT_NE(
      run.err.find("--text-file: \"" + (folder / "text.txt").string() + "\" is not UTF-8 text"),
      std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists(folder / "x.swf"));
}

TEST(MakeTextLines, WrapAndFitSayWhatTheyDid) {
  const char* longText = "the quick brown fox jumps over the lazy dog";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {"Wrap", {"--text", longText, "--wrap"}, "wrapped into 3 lines\n"},
      {"NothingToWrap",
       {"--text", "fox", "--wrap"},
       "every line fits the movie; nothing wrapped\n"},
      {"OverlongWord",
       {"--text", "a Pneumonoultramicroscopicsilicovolcanoconiosis", "--wrap"},
       "\"Pneumonoultramicroscopicsilicovolcanoconiosis\" is too wide for a line of the movie; it "
       "stands whole on its line\n"},
      {"Fit", {"--text", longText, "--fit"}, "font size 24 reduced to 10 to fit\n"},
      {"FitAsItIs", {"--text", "fox", "--fit"}, "font size 24 fits as it is\n"},
      {"FitWithWrap",
       {"--text", longText, "--fit", "--wrap", "--size", "48"},
       "font size 48 reduced to 27 to fit\nwrapped into 3 lines\n"},
      {"NothingFits",
       {"--text", "fox", "--fit", "--width", "1", "--height", "1"},
       "font size 24 reduced to 1; the text still does not fit\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    // One fixed font, so the measures, and so the sizes and line counts reported, stay the same
    // from one machine to another; every case still writes the movie with status 0, even the one
    // where nothing fits.
    std::vector<std::string> args = {"--font", "DejaVu Sans", "-o", (folder / "x").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::RunResult run = RunMake(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // Found anywhere in standard error; with --fit and --wrap together, the size line comes before
    // the wrap line.
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(folder / "x.swf"));
  }
}

TEST(MakeTextLines, ALineBreakIsNoCharacterAFontMustDraw) {
  const TempFolder folder;
  // Line feed, CR LF, U+2028 and U+0085 each break the line; 300 pixels of height let the five
  // lines fit, so an empty standard error means no misfit warning and no complaint about a
  // character the font lacks.
  const test::RunResult run = RunMake(
      {"--text", "a\nb\r\nc\u2028d\u0085e", "--height", "300", "-o", (folder / "x").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

TEST(MakeTextLines, TheMisfitWarningMeasuresTheBlockOfLines) {
  const TempFolder folder;
  // Six one-letter lines: no line is too wide, but the block of six is taller than the default 150
  // pixels.
  const test::RunResult run =
      RunMake({"--text", "a\nb\nc\nd\ne\nf", "-o", (folder / "x").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find(") is taller than the movie (300 x 150 pixels)"), std::string::npos)
      << run.err;
}

}  // namespace

}  // namespace vq::app
