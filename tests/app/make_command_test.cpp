/*
 * Runs the make command end to end and checks its exit status, standard output, standard error and
 * the files it leaves in a TempFolder of each test's own. Table-driven cases check refused command
 * lines (status 2, a message, nothing written) and files that cannot be written (status 1, the
 * message naming the file). Other tests read the trace make writes to prove what reaches the movie
 * build, and resolve links to compare output paths. Three runs happen out of process: in a
 * pseudo-terminal for the terminal hint, and under a file-size limit for a build killed part-way.
 */
#include "app/make_command.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace vq::app {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunMake;
using test::TempFolder;

/// One command line that make refuses, and what its message must say. "OUT" in an argument
/// stands for a folder of the test's own.
struct UsageCase {
  // Becomes the test's name suffix and is all PrintTo shows, so it must be unique and hold only
  // letters, digits or underscores.
  const char* name;
  // The arguments after the program name; each "OUT" in them is replaced by the folder's path
  // before the run.
  std::vector<std::string> args;
  // A piece of standard error that must appear, after the same "OUT" replacement; it need not be
  // the whole message.
  const char* says;
};

// Without this, googletest would print the case as raw bytes in failure messages and test
// listings.
void PrintTo(const UsageCase& usage, std::ostream* out) { *out << usage.name; }

class MakeUsageTest : public testing::TestWithParam<UsageCase> {};

TEST_P(MakeUsageTest, IsAUsageErrorThatWritesNothing) {
  const TempFolder folder;
  // A real, empty folder for the cases that name a folder as output or export into one; the last
  // check proves nothing landed in it.
  fs::create_directory(folder / "films");
  const auto inFolder = [&folder](std::string text) {
    // Every occurrence is replaced, because messages such as OneExportTwice name the folder twice.
    for (auto at = text.find("OUT"); at != std::string::npos; at = text.find("OUT", at)) {
      text.replace(at, 3, folder.path().string());
    }
    return text;
  };
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) arg = inFolder(arg);
  // The lambda is called at once, so the WorkingFolder goes out of scope right after the run,
  // before any check, and the result can stay const.
  const test::RunResult run = [&] {
    const test::WorkingFolder inside(folder.path());  // where a nameless movie would land
    return RunMake(args);
  }();
  // Status 2 marks a usage error, set apart from status 1 for files that fail below.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(inFolder(GetParam().says)), std::string::npos) << run.err;
  // Only the folder made above remains: no movie, page, trace or export was created beside it.
  EXPECT_EQ(folder.Names(), std::set<std::string>{"films"});
  EXPECT_TRUE(fs::is_empty(folder / "films"));
}

// Worked numbers behind the messages: the default 300-pixel width times a scale of 1e300 is
// 3e+302, and times 100 it is 30000, both past 16384. With a width of 3000 and scale 3, the MP4 is
// 9000 x 450. A 4353-pixel height needs 273 rows of 16-pixel blocks, and 512 x 273 = 139776
// blocks, more than 139264 = 512 x 272. At 25 fps a frame lasts 0.04 s, so the GIF hold is at most
// 655.33 - 0.04 = 655.29. At 1/256 fps a frame lasts 256 s, leaving 399.33.
const std::vector<UsageCase> kUsageCases = {
    {"NoOutput", {}, "-o, --export or --frames is required"},
    {"FractionalWidth", {"-o", "OUT/x", "--width", "12.5"}, "--width"},
    {"WordForRate", {"-o", "OUT/x", "--fps", "ten"}, "--fps"},
    {"WidthBeyond32Bits", {"-o", "OUT/x", "--width", "99999999999"}, "--width"},
    {"UnknownEffectListsTheEight",
     {"-o", "OUT/x", "--effect", "Sparkle"},
     "unknown effect \"Sparkle\"; the effects are Explode, Assemble, Roller, Typewriter, "
     "Randomizer, Wave, Wave Two, Wave Three (or 0..7)"},
    {"EffectIndexBeyondSeven", {"-o", "OUT/x", "--effect", "8"}, "unknown effect \"8\""},
    {"ShortColour", {"-o", "OUT/x", "--bg", "fff"}, "six hexadecimal digits"},
    {"ColourWithALetterBeyondF", {"-o", "OUT/x", "--color", "12345g"}, "six hexadecimal digits"},
    {"ColourWithTwoHashes", {"-o", "OUT/x", "--color", "##123456"}, "six hexadecimal digits"},
    {"NegativeSeed", {"-o", "OUT/x", "--seed", "-1"}, "--seed"},
    {"SeedBeyond32Bits", {"-o", "OUT/x", "--seed", "4294967296"}, "--seed"},
    {"UnknownOption", {"-o", "OUT/x", "--frobnicate"}, "--frobnicate"},
    {"SizeZero", {"-o", "OUT/x", "--size", "0"}, "at least 1 point, not 0"},
    {"NegativeSize", {"-o", "OUT/x", "--size", "-4"}, "at least 1 point, not -4"},
    {"EmptyWidth", {"-o", "OUT/x", "--width", ""}, "--width: needs a value"},
    {"EmptyHeight", {"-o", "OUT/x", "--height", ""}, "--height: needs a value"},
    {"EmptyRate", {"-o", "OUT/x", "--fps", ""}, "--fps: needs a value"},
    {"EmptySize", {"-o", "OUT/x", "--size", ""}, "--size: needs a value"},
    {"EmptySeed", {"-o", "OUT/x", "--seed", ""}, "--seed: needs a value"},
    {"EmptyFont", {"-o", "OUT/x", "--font", ""}, "--font: needs a value"},
    {"EmptyTrace", {"-o", "OUT/x", "--trace", ""}, "--trace: needs a value"},
    {"EmptyOutput", {"-o", ""}, "--output: needs a movie file name, not an empty one"},
    {"OutputIsAFolder", {"-o", "OUT/films"}, "names a folder, not a movie file"},
    {"OutputEndsInASlash", {"-o", "OUT/clip/"}, "names a folder, not a movie file"},
    {"OutputIsTheCurrentFolder", {"-o", "OUT/films/."}, "names a folder, not a movie file"},
    {"TextNotUtf8",
     {"-o", "OUT/x", "--text",
      "Gr\xFC"
      "\xDF"
      "e"},
     "--text: the text is not UTF-8"},
    {"TextCutInsideACharacter", {"-o", "OUT/x", "--text", "\xD0"}, "not UTF-8"},
    {"UnknownAlignment",
     {"-o", "OUT/x", "--align", "middle"},
     "--align: unknown alignment \"middle\"; the alignments are left, center, right"},
    {"LineSpacingNotANumber",
     {"-o", "OUT/x", "--line-spacing", "wide"},
     "--line-spacing: a line spacing is a number from 0.5 to 5, not \"wide\""},
    {"LineSpacingBelowHalf", {"-o", "OUT/x", "--line-spacing", "0.49"}, "from 0.5 to 5"},
    {"LineSpacingAboveFive", {"-o", "OUT/x", "--line-spacing", "5.01"}, "from 0.5 to 5"},
    {"LineSpacingNotFinite", {"-o", "OUT/x", "--line-spacing", "nan"}, "from 0.5 to 5"},
    {"TextFileMissing",
     {"-o", "OUT/x", "--text-file", "OUT/none.txt"},
     "--text-file: \"OUT/none.txt\" cannot be read: No such file or directory"},
    {"TextFileIsAFolder", {"-o", "OUT/x", "--text-file", "OUT/films"}, "cannot be read"},
    {"TextAndTextFile",
     {"-o", "OUT/x", "--text", "a", "--text-file", "/dev/null"},
     "--text excludes --text-file"},
    // Two outputs of one run that are one file.
    {"TraceIsAnExport",
     {"-o", "OUT/m", "--trace", "OUT/x.gif", "--export", "OUT/x.gif"},
     "--trace OUT/x.gif and --export OUT/x.gif are the same file"},
    {"ExportIsTheEmbedPage",
     {"-o", "OUT/m", "--export", "OUT/temp.html"},
     "-o's page OUT/temp.html and --export OUT/temp.html are the same file"},
    {"TraceIsTheMovie",
     {"-o", "OUT/m.txt", "--trace", "OUT/m.swf"},
     "-o's movie OUT/m.swf and --trace OUT/m.swf are the same file"},
    {"ThePagesSvgIsAnExport",
     {"--export", "OUT/a.html", "--export", "OUT/a.svg"},
     "--export OUT/a.html's OUT/a.svg and --export OUT/a.svg are the same file"},
    {"OneExportTwice",
     {"--export", "OUT/a.gif", "--export", "OUT/films/../a.gif"},
     "--export OUT/a.gif and --export OUT/films/../a.gif are the same file"},
    {"ExportTakesAFramePicturesName",
     {"--frames", "OUT/films", "--export", "OUT/films/frame-00001.png"},
     "--export OUT/films/frame-00001.png takes the name of a frame picture of --frames"},
    {"ExportIsTheFramesFolder",
     {"--frames", "OUT/f.gif", "--export", "OUT/f.gif"},
     "--export OUT/f.gif is the folder of --frames OUT/f.gif"},
    {"FramesIntoTheMovie", {"-o", "OUT/m", "--frames", "OUT/m.swf"}, "is the folder of --frames"},
    // Numbers that pass as numbers but name no hold or scale.
    {"HoldNotANumber",
     {"--export", "OUT/a.gif", "--hold", "nan"},
     "0 to 3600 seconds, not \"nan\""},
    {"HoldForever", {"--export", "OUT/a.gif", "--hold", "inf"}, "0 to 3600 seconds"},
    {"HoldBeyondTheHour", {"--export", "OUT/a.webp", "--hold", "3600.5"}, "0 to 3600 seconds"},
    {"ScaleForever", {"--export", "OUT/a.svg", "--scale", "inf"}, "a positive number"},
    {"ScaleBeyondEveryInteger",
     {"--export", "OUT/a.svg", "--scale", "1e300"},
     "--export OUT/a.svg: a frame width of 3e+302 pixels is more than the 16384"},
    {"FramesBeyondTheLargestPicture",
     {"--frames", "OUT/films", "--scale", "100"},
     "--frames OUT/films: a frame width of 30000 pixels is more than the 16384"},
    // What one format refuses fails the run before any format is written.
    {"GifHeldBeyondItsLongestDelay",
     {"--export", "OUT/a.webp", "--export", "OUT/a.gif", "--hold", "700"},
     "--export OUT/a.gif: a frame shows at most 655.33 seconds in Animated GIF, the last one "
     "with its hold: at 25 frames per second the hold is at most 655.29 seconds"},
    {"GifHeldBeyondItsLongestDelayAtTheSlowestRate",
     {"--export", "OUT/a.gif", "--fps", "0", "--hold", "400"},
     "at 0.00390625 frames per second the hold is at most 399.33 seconds"},
    {"WebpBeyondItsSide",
     {"--export", "OUT/a.gif", "--export", "OUT/a.webp", "--width", "16384"},
     "--export OUT/a.webp: at most 16383 pixels wide and high in Animated WebP, not 16384 x 150"},
    {"Mp4BeyondItsSide",
     {"--export", "OUT/a.gif", "--export", "OUT/a.mp4", "--width", "3000", "--scale", "3"},
     "--export OUT/a.mp4: at most 8192 pixels wide and high in MP4 video (H.264), not 9000 x "
     "450: choose a smaller scale"},
    {"Mp4BeyondItsLevel",
     {"--export", "OUT/a.mp4", "--width", "8192", "--height", "4353"},
     "at most 139264 blocks of 16 x 16 pixels (8192 x 4352, say) in MP4 video (H.264), not "
     "8192 x 4353"},
};

// The generator turns each case's name into the test's name, so every name in kUsageCases must be
// distinct.
INSTANTIATE_TEST_SUITE_P(Make, MakeUsageTest, testing::ValuesIn(kUsageCases),
                         [](const testing::TestParamInfo<UsageCase>& info) {
                           return std::string(info.param.name);
                         });

// Help is not an error: status 0, with the options written to standard output.
TEST(MakeCommandTest, HelpListsTheOptions) {
  const test::RunResult run = RunMake({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--text", "--effect", "--seed", "--trace", "--no-loop", "--open"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

// Two runs with one seed and different trace files must write identical traces, so the build is
// deterministic for a given seed.
TEST(MakeCommandTest, WritesMoviePageAndTraceThatRepeatWithTheSeed) {
  const TempFolder folder;
  const std::string movie = (folder / "clip.txt").string();
  for (const char* trace : {"t1.txt", "t2.txt"}) {
    EXPECT_EQ(RunMake({"--text", "Héllo", "--effect", "wave three", "--seed", "1", "--bg",
                       "#336699", "--color", "ff0000", "--no-loop", "--trace",
                       (folder / trace).string(), "-o", movie})
                  .status,
              0);
  }
  // The movie named clip.txt is written as clip.swf: its extension is replaced.
  EXPECT_TRUE(fs::exists(folder / "clip.swf"));
  const std::string page = ReadFile(folder / "temp.html");
  // The page sits beside the movie as temp.html, and --no-loop reaches it as this parameter value.
  EXPECT_NE(page.find("VALUE=false>"), std::string::npos);
  const std::string trace = ReadFile(folder / "t1.txt");
  EXPECT_EQ(trace, ReadFile(folder / "t2.txt"));
  // rfind at position 0 tests for a prefix. The default rate is 25, and #336699 becomes 0x33 0x66
  // 0x99, that is 51 102 153.
  EXPECT_EQ(trace.rfind("createMovie 25\nsetBkColor 51 102 153\n", 0), 0u);
  // é is byte 233 of the code page; the colour red reaches positions 8 to 10.
  EXPECT_NE(trace.find("makeShape \"Arial\" 233 16 0 0 300 150 3 1 6 255 0 0 255 10 0 0 0 -> "),
            std::string::npos);
  // The movie path in the trace is the .swf name, with the default 300 x 150 stage and rate 25.
  EXPECT_NE(trace.find("\nwriteMovie \"" + (folder / "clip.swf").string() + "\" 300 150 25 0\n"),
            std::string::npos);
}

// Text units outside the code page go to the build with code -1, each with its own text.
TEST(MakeCommandTest, PassesUnitsBeyondTheCodePageByTheirText) {
  const TempFolder folder;
  const std::string trace = (folder / "t.txt").string();
  // Effect 3 is Typewriter by its place in the list of eight shown in the usage cases, counting
  // from 0.
  ASSERT_EQ(RunMake({"--text", "Жe\u0301 مرحبا", "--effect", "3", "--seed", "1", "--trace", trace,
                     "-o", (folder / "x").string()})
                .status,
            0);
  const std::string lines = ReadFile(trace);
  // Worked counts: Ж is 2 UTF-8 bytes, so 18 + 2 = 20. The letter e with U+0301 forms one unit of
  // 3 bytes, giving 21. The five Arabic letters form one unit of 10 bytes, giving 28. The shapes
  // are numbered 1 to 4 in text order.
  const std::string params = " 0 0 300 150 3 1 6 8 0 0 255 10 0 0 0 ";
  // Code -1, count 18 + the bytes of the text, the text after the strike-out position; the
  // code page's space keeps its code.
  for (const std::string& line : {"makeShape \"Arial\" -1 20" + params + "0 \"\\u0416\" -> 1\n",
                                  "makeShape \"Arial\" -1 21" + params + "0 \"e\\u0301\" -> 2\n",
                                  "makeShape \"Arial\" 32 16" + params + "-> 3\n",
                                  "makeShape \"Arial\" -1 28" + params + "0 " +
                                      "\"\\u0645\\u0631\\u062d\\u0628\\u0627\" -> 4\n"}) {
    // lines is printed on failure so the whole trace can be compared by eye.
    EXPECT_NE(lines.find(line), std::string::npos) << line << lines;
  }
}

// U+E000 appears twice, but the warning must be the only line on standard error, so a character is
// named once however often it occurs.
TEST(MakeCommandTest, NamesTheCharactersNoFontDraws) {
  const TempFolder folder;
  const test::RunResult run = RunMake({"--text", "a\uE000b\uE000", "-o", (folder / "x").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "no installed font draws U+E000 \uE000; the font's missing-glyph box stands in its "
            "place\n");
  EXPECT_TRUE(fs::exists(folder / "x.swf"));
}

// Without exports, a width beyond the usual range and a rate of 0 reach the build as given:
// createMovie 0 and a 5000-pixel stage.
TEST(MakeCommandTest, PassesOutOfRangeValuesOnUnchanged) {
  const TempFolder folder;
  EXPECT_EQ(RunMake({"--width", "5000", "--fps", "0", "--effect", "3", "--trace",
                     (folder / "t.txt").string(), "-o", (folder / "x").string()})
                .status,
            0);
  const std::string trace = ReadFile(folder / "t.txt");
  EXPECT_EQ(trace.rfind("createMovie 0\n", 0), 0u);
  EXPECT_NE(trace.find(" 0 0 5000 150 3 1 6 "), std::string::npos);
}

// make is run from inside the folder with a relative movie name, and must report absolute paths.
TEST(MakeCommandTest, NamesTheFilesWrittenAsFullPaths) {
  const TempFolder folder;
  const test::RunResult run = [&] {
    const test::WorkingFolder inside(folder.path());
    return RunMake({"--text", "A", "-o", "./clip"});
  }();
  // The expected paths are canonical, so any link on the way to the temporary folder is resolved
  // as in make's message.
  const fs::path real = fs::canonical(folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // Both files are named on one line, the movie first.
  EXPECT_EQ(run.out, "Wrote " + (real / "clip.swf").string() + " and " +
                         (real / "temp.html").string() + "\n");
  EXPECT_TRUE(fs::exists(real / "clip.swf"));
}

// A missing family is a warning only: status 0 and a movie. The substitute's name between the
// quotes is not checked.
TEST(MakeCommandTest, NamesAMissingFontAndBuildsWithItsSubstitute) {
  const TempFolder folder;
  const test::RunResult run =
      RunMake({"--text", "A", "--font", "No Such Family 1234", "-o", (folder / "x").string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err.rfind("font \"No Such Family 1234\" is not installed; \"", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\" is used instead\n"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(folder / "x.swf"));

  // An installed family, and Arial with its metric twin, say nothing.
  for (const char* family : {"DejaVu Sans", "Arial"}) {
    // y is a second movie name, so each quiet run writes files of its own.
    const test::RunResult quiet =
        RunMake({"--text", "A", "--font", family, "-o", (folder / "y").string()});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "") << family;
  }
}

/// A build that fails on a file, and the message that names it. "OUT" in an argument or the
/// message stands for a folder of the test's own, which holds a file "taken" and a folder
/// "temp.html".
struct FileFailureCase {
  // Unique and made of letters and digits; it becomes the test's name.
  const char* name;
  std::vector<std::string> args;
  // The whole of standard error except its final newline, after "OUT" replacement.
  const char* says;
};

void PrintTo(const FileFailureCase& failure, std::ostream* out) { *out << failure.name; }

class MakeFileFailureTest : public testing::TestWithParam<FileFailureCase> {};

// Failures on a file give status 1 and an error line equal to the message, with nothing more.
TEST_P(MakeFileFailureTest, NamesTheFileWithTheErrorBoxMessage) {
  const TempFolder folder;
  test::WriteFile(folder / "taken", "a file");
  fs::create_directory(folder / "temp.html");
  // Only the first "OUT" is replaced; each message here names the folder once.
  const auto inFolder = [&](std::string text) {
    if (const auto at = text.find("OUT"); at != std::string::npos) {
      text.replace(at, 3, folder.path().string());
    }
    return text;
  };
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) arg = inFolder(arg);
  const test::RunResult run = RunMake(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, inFolder(GetParam().says) + "\n");
  // make never creates the missing folder of a movie path.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

// The export comes second on the command line, yet the movie's missing folder fails the run before
// the GIF is written.
TEST(MakeCommandTest, AMissingFolderFailsTheRunBeforeAnythingIsWritten) {
  const TempFolder folder;
  const std::string movie = (folder / "missing" / "x").string();
  const test::RunResult run = RunMake({"-o", movie, "--export", (folder / "a.gif").string()});
  EXPECT_EQ(run.status, 1);
  // The message names the movie with the .swf it would have had.
  EXPECT_EQ(run.err, movie + ".swf: File not found.\n");
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Outputs are compared where the writers put them: through links, dangling ones too, and
// through the real folder of a file yet to be made.
TEST(MakeCommandTest, OutputsThatAreOneFileThroughLinksAreUsageErrors) {
  // Below, reels is a link to films, link.gif leads to an existing file, dangling.gif to a file
  // not yet made, and folder.gif is a real folder.
  const TempFolder folder;
  fs::create_directory(folder / "films");
  fs::create_directory_symlink("films", folder / "reels");
  test::WriteFile(folder / "films" / "old.gif", "old");
  fs::create_symlink("films/old.gif", folder / "link.gif");
  fs::create_symlink("films/new.gif", folder / "dangling.gif");
  fs::create_directory(folder / "folder.gif");
  const auto at = [&folder](const char* name) { return (folder / name).string(); };
  // The fourth case matches because reels/a.html's SVG is films/a.svg once the link is followed.
  // The sixth uses frame 62, a name inside the frame range of a default build.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{"--export", at("link.gif"), "--export", at("films/old.gif")}, "are the same file"},
      {{"--export", at("dangling.gif"), "--export", at("films/new.gif")}, "are the same file"},
      {{"--export", at("reels/new.gif"), "--export", at("films/new.gif")}, "are the same file"},
      {{"--export", at("reels/a.html"), "--export", at("films/a.svg")}, "are the same file"},
      {{"-o", at("films/m"), "--trace", at("link.gif"), "--export", at("films/old.gif")},
       "are the same file"},
      {{"--frames", at("reels"), "--export", at("films/frame-00062.png")}, "a frame picture"},
      {{"--export", at("folder.gif")}, "names a folder, not a file"},
      {{"--frames", at("films/old.gif")}, "names a file, not a folder"},
  };
  for (const auto& [args, says] : cases) {
    const test::RunResult run = RunMake(args);
    // The arguments are printed on failure, since each case has no name of its own.
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
  }
  // Every refusal left the folder as it was, and old.gif still holds its old content.
  EXPECT_EQ(folder.Names(),
            (std::set<std::string>{"films", "reels", "link.gif", "dangling.gif", "folder.gif"}));
  EXPECT_EQ(ReadFile(folder / "films" / "old.gif"), "old");
  EXPECT_TRUE(fs::is_empty(folder / "folder.gif"));
}

// Files of their own: the same name in other folders, another name in the frames' folder,
// whose missing folders --frames makes before the files in them are written.
TEST(MakeCommandTest, OutputsOfTheirOwnAreWritten) {
  // Each name differs from the others by folder, by digit count (frame-0001 against frame-00001)
  // or by extension, so none is refused. new/f does not exist yet: --frames makes it, and the
  // movie is written into it.
  const TempFolder folder;
  const auto at = [&folder](const char* name) { return (folder / name).string(); };
  const test::RunResult run =
      RunMake({"--text", "Go", "--seed", "1", "-o", at("new/f/m"), "--frames", at("new/f"),
               "--export", at("new/f/a.svg"), "--export", at("new/a.svg"), "--export",
               at("new/f/frame-0001.png"), "--trace", at("new/f/frame-00001.txt")});
  // ASSERT stops the test here, since the checks below would fail in a cascade without files.
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"new/f/m.swf", "new/f/temp.html", "new/f/frame-00062.png", "new/f/a.svg",
                           "new/a.svg", "new/f/frame-0001.png", "new/f/frame-00001.txt"}) {
    EXPECT_TRUE(fs::exists(folder / name)) << name;
  }
}

// "taken" is a file, so a folder below it cannot be made, and "missing" never exists.
const std::vector<FileFailureCase> kFileFailureCases = {
    {"MovieInAMissingFolder", {"-o", "OUT/missing/x"}, "OUT/missing/x.swf: File not found."},
    {"FramesBelowAFile", {"--frames", "OUT/taken/frames"}, "OUT/taken/frames: File not found."},
};

INSTANTIATE_TEST_SUITE_P(Failures, MakeFileFailureTest, testing::ValuesIn(kFileFailureCases),
                         [](const testing::TestParamInfo<FileFailureCase>& info) {
                           return info.param.name;
                         });

// Writing the trace past the space available fails the run with status 1 and a "Disk full." line.
TEST(MakeCommandTest, ATraceThatCannotBeWrittenIsAFailure) {
  const TempFolder folder;
  const std::string movie = (folder / "x").string();
  // A device that is always full, and a full file system.
  const test::RunResult toDevice = RunMake({"--trace", "/dev/full", "-o", movie});
  EXPECT_EQ(toDevice.status, 1);
  EXPECT_EQ(toDevice.err, "/dev/full: Disk full.\n");

  const fs::path small = folder / "small";
  fs::create_directory(small);
  // Mounting a tmpfs needs privilege; without it the test skips, after the /dev/full half has been
  // checked.
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8k") != 0) {
    GTEST_SKIP() << "cannot mount a file system here";
  }
  const test::RunResult toFullDisk =
      RunMake({"--trace", (small / "trace.txt").string(), "-o", movie});
  // Checked before unmounting, because once unmounted the folder shows what lies under the mount,
  // not what make left on it.
  const bool leftNothing = fs::is_empty(small);
  // A lazy detach unmounts even if something still holds the file system open, and it comes before
  // the checks so the mount is gone whatever they find.
  umount2(small.c_str(), MNT_DETACH);
  EXPECT_TRUE(leftNothing);
  EXPECT_EQ(toFullDisk.status, 1);
  EXPECT_EQ(toFullDisk.err, (small / "trace.txt").string() + ": Disk full.\n");
}

// What make writes on a terminal: standard output and error both, as the user sees them.
std::string MakeOnATerminal(const std::vector<std::string>& args) {
  int terminal = -1;
  // The child gets the pseudo-terminal as its standard input, output and error; the parent reads
  // everything it shows through terminal.
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    std::vector<std::string> line = {"make"};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : line) argv.push_back(arg.data());
    // The command runs directly in the child, so its output goes to the terminal and not to a
    // capture.
    RunMakeCommand(static_cast<int>(argv.size()), argv.data());
    // _Exit skips the flush of stdio buffers at exit, so cout is flushed by hand first.
    std::cout.flush();
    // Leaving without destructors or exit handlers keeps the forked child from running the
    // parent's googletest teardown.
    std::_Exit(0);
  }
  std::string seen;
  char buffer[4096];
  // Reading stops at end of file or on an error; on Linux, reading a master whose child side has
  // closed fails with EIO, which ends the loop.
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, n);
  close(terminal);
  // The child is reaped; its status is not needed.
  waitpid(child, nullptr, 0);
  return seen;
}

TEST(MakeCommandTest, OnATerminalPointsFromTheSwfToAPageThatPlays) {
  const TempFolder folder;
  const std::string movie = (folder / "clip.txt").string();
  // The hint names the page beside the movie, clip.html, built from the movie's own name.
  const std::string hint = "hint: today's browsers no longer play SWF; `--export " +
                           (folder / "clip.html").string() + "` writes a page that does";
  EXPECT_NE(MakeOnATerminal({"--text", "A", "-o", movie}).find(hint), std::string::npos);
  // RunMake's output is not a terminal, so the hint is left out.
  EXPECT_EQ(RunMake({"--text", "A", "-o", movie}).err, "");  // not into a file or a pipe
}

// In a child process: stopped by the kernel as the movie's file grows past a size limit, as
// by a kill in the middle of the write.
void MakeUntilStopped(const fs::path& folder) {
  // A first build beside it has fontconfig write its caches, which the limit would stop.
  RunMake({"--text", "Warm", "-o", (folder / "warm" / "movie.swf").string()});
  // The warm-up files are removed so the test's final check sees only what the stopped build
  // leaves.
  fs::remove_all(folder / "warm");
  // 100 bytes, soft and hard: a write past it raises SIGXFSZ, whose default action kills the
  // process.
  const rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  // Only if this run is not killed does _Exit(0) run, and the test then fails, since it expects a
  // signal.
  RunMake({"--text", "Stopped half-way", "--seed", "1", "-o", (folder / "movie.swf").string()});
  std::_Exit(0);
}

TEST(MakeCommandTest, AMakeKilledWhileWritingLeavesNothingBehind) {
  const TempFolder folder;
  // The warm-up build writes into this folder and cannot make it itself, so it must exist first.
  fs::create_directory(folder / "warm");
  // The empty pattern accepts any standard error; only the signal is checked.
  EXPECT_EXIT(MakeUntilStopped(folder.path()), testing::KilledBySignal(SIGXFSZ), "");
  // The killed build leaves neither its movie, nor a page, nor any partly written file.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
}  // namespace vq::app
