// make's pictures of the frames, and its warning about a text that does not fit.
#include "app/make_command.h"

#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vq::app {
namespace {

namespace fs = std::filesystem;

// One run's exit status, with everything it printed to standard output and to standard error.
struct MakeRun {
  int status;
  std::string out, err;
};

// Takes the arguments by value and puts "make" before them as the program name, so the count
// passed on includes it; both output streams are captured only for the span of this one call.
MakeRun RunMake(std::vector<std::string> args) {
  args.insert(args.begin(), "make");
  std::vector<char*> argv;
  // Each pointer points into a string of args; nothing is added to args after this loop, so the
  // vector never reallocates and the pointers stay valid through the call.
  for (std::string& arg : args) argv.push_back(arg.data());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunMakeCommand(static_cast<int>(argv.size()), argv.data());
  std::string out = ::testing::internal::GetCapturedStdout();
  return {status, out, ::testing::internal::GetCapturedStderr()};
}

// Width and height from a PNG file's header chunk, which follows the 8-byte signature.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = test::ReadFile(path);
  EXPECT_GE(bytes.size(), 24u);
  EXPECT_EQ(std::string(bytes.data() + 12, 4), "IHDR");
  // Reads four bytes as one big-endian number: the bytes 00 00 01 2C give 1 × 256 + 44 = 300.
  auto number = [&bytes](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
      value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  // The width sits at offset 16, after the 8-byte signature, the chunk's 4-byte length and its
  // 4-byte type; the height follows at 20.
  return {number(16), number(20)};
}

// Sorted, because a directory iterator gives no order, and the tests compare first and last names
// and whole lists.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class MakeFramesTest : public ::testing::Test {
 protected:
  test::TempFolder temp_;  // a folder of each test's own, so that parallel runs never meet
  // Set from temp_, so it must stay declared after it: members are built in declaration order.
  const fs::path folder_ = temp_.path();
};

TEST_F(MakeFramesTest, WarnsWhenTheTextDoesNotFitButStillWritesTheMovie) {
  const std::string movie = (folder_ / "m").string();
  struct Case {
    std::vector<std::string> args;
    std::string warning;  // "" for none
  };
  const Case cases[] = {
      {{"--text", "Hi"}, ""},
      {{"--text", "A long line that cannot fit", "--width", "100"}, "is wider than the movie"},
      {{"--text", "Hi", "--size", "200"}, "is taller than the movie"},
      {{"--text", "Hi", "--width", "5", "--height", "5"}, "is wider and taller than the movie"},
  };
  // Every case writes to the same path with the same seed; a warning never stops the movie being
  // written, and a run without one prints nothing to standard error.
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--seed", "1", "-o", movie});
    const MakeRun run = RunMake(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(movie + ".swf"));
    if (c.warning.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      // rfind from position 0 can only match at the start, so this checks that standard error
      // begins with the warning.
      EXPECT_EQ(run.err.rfind("warning: the text (", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
    }
  }
}

TEST_F(MakeFramesTest, WritesEveryFrameAsAPictureWithOrWithoutTheMovie) {
  const fs::path alone = folder_ / "alone", beside = folder_ / "beside";
  const std::vector<std::string> build = {"--text", "Hi", "--effect", "Randomizer", "--seed", "7"};
  std::vector<std::string> args = build;
  args.insert(args.end(), {"--frames", alone.string()});
  MakeRun run = RunMake(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> names = Names(alone);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "frame-00001.png");
  // The last name carries the frame count padded to five digits: 42 frames give 5 − 2 = 3 zeros,
  // "frame-00042.png".
  EXPECT_EQ(names.back(), "frame-" + std::string(5 - std::to_string(names.size()).size(), '0') +
                              std::to_string(names.size()) + ".png");
  EXPECT_EQ(run.out,
            "Wrote " + std::to_string(names.size()) + " frames into " + alone.string() + "\n");
  EXPECT_EQ(Names(folder_), (std::vector<std::string>{"alone"}));  // no movie, no page

  // With the movie, the same build: the same pictures.
  args = build;
  args.insert(args.end(), {"--frames", beside.string(), "-o", (folder_ / "m").string()});
  run = RunMake(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(folder_ / "m.swf"));
  // With -o the run also writes temp.html into the same folder as the movie.
  EXPECT_TRUE(fs::exists(folder_ / "temp.html"));
  ASSERT_EQ(Names(beside), names);
  for (const std::string& name : names) {
    // Byte for byte equal: writing the movie as well changes no picture that the same seed builds.
    EXPECT_EQ(test::ReadFile(alone / name), test::ReadFile(beside / name)) << name;
  }
  // 300 × 150 is the picture size when no --scale is given.
  EXPECT_EQ(PngSize(alone / names.front()), std::pair(300, 150));
}

TEST_F(MakeFramesTest, TheScaleSetsThePictureSize) {
  // Each size is 300 × 150 times the scale; 0.001 would give 0.3 × 0.15, yet each side stays at
  // least 1 pixel.
  for (const auto& [scale, size] :
       {std::pair("2", std::pair(600, 300)), {"0.5", {150, 75}}, {"0.001", {1, 1}}}) {
    const fs::path into = folder_ / scale;
    const MakeRun run =
        RunMake({"--text", "Hi", "--effect", "Wave", "--frames", into.string(), "--scale", scale});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PngSize(into / "frame-00001.png"), size) << scale;
  }
}

TEST_F(MakeFramesTest, OptionsThatCannotWorkAreUsageErrors) {
  const std::string into = (folder_ / "frames").string(), movie = (folder_ / "m").string();
  const std::vector<std::vector<std::string>> cases = {
      {},  // neither -o nor --frames
      {"--frames", into, "--scale", "0"},
      {"--frames", into, "--scale", "-2"},
      {"--frames", into, "--scale", "big"},
      {"--frames", into, "--scale", "nan"},
      {"-o", movie, "--scale", "2"},         // a scale without pictures
      {"--frames", into, "--trace", movie},  // no build to trace
      {"--frames", into, "--open"},          // no page to open
  };
  // The cases share folder_; each must give status 2 with a message, and the check after the loop
  // shows that none of them left a frames folder, a movie or a page.
  for (const auto& args : cases) {
    const MakeRun run = RunMake(args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_TRUE(fs::is_empty(folder_));
}

// Straight alpha, as video editors take a picture to lay over another.
TEST_F(MakeFramesTest, TransparentPicturesLeaveTheBackgroundOut) {
  for (const bool transparent : {false, true}) {
    const fs::path into = folder_ / (transparent ? "clear" : "opaque");
    std::vector<std::string> args = {"--text", "Hi", "--frames", into.string()};
    if (transparent) args.push_back("--transparent");
    const MakeRun run = RunMake(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<uint8_t> bytes = test::ReadBytes(into / "frame-00001.png");
    ASSERT_GE(bytes.size(), 26u);
    // Byte 25 is the IHDR colour type: 8 signature bytes, 4 of length, 4 of type, 4 of width, 4 of
    // height and 1 of bit depth come before it.
    EXPECT_EQ(bytes[25], transparent ? 6 : 2) << "the colour type: RGBA or RGB";
  }
}

}  // namespace
}  // namespace vq::app
