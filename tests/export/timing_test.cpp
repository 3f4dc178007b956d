// When frames show and how often the animation plays, as decoders read it back.
#include "export/raster/apng/apng_format.h"
#include "export/raster/gif/gif_format.h"
#include "export/raster/video/video_formats.h"
#include "export/raster/webp/webp_format.h"
#include "read_back.h"
#include "sliding_square.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace vq::exports {
namespace {

namespace fs = std::filesystem;

// Each test writes its files into its own temporary folder. PathOf joins a file name onto that
// folder.
class TimingTest : public ::testing::Test {
 public:
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  test::TempFolder folder_;
};

// The bytes that follow the first occurrence of a chunk's or block's name.
std::vector<uint8_t> After(const std::vector<uint8_t>& file, const std::string& name,
                           std::size_t count) {
  const auto at = std::search(file.begin(), file.end(), name.begin(), name.end());
  // Empty means the name is absent or fewer than count bytes follow it. The once-only GIF check
  // relies on this.
  if (at == file.end() || file.end() - at < static_cast<long>(name.size() + count)) return {};
  return {at + static_cast<long>(name.size()), at + static_cast<long>(name.size() + count)};
}

// Each frame control chunk's delay, as numerator and denominator of seconds.
std::vector<std::pair<int, int>> ApngDelays(const std::vector<uint8_t>& file) {
  const std::string name = "fcTL";
  std::vector<std::pair<int, int>> delays;
  for (auto at = file.begin();
       (at = std::search(at, file.end(), name.begin(), name.end())) != file.end(); ++at) {
    // at points at the name, so 4 skips it. The delay numerator and denominator are big-endian
    // 16-bit fields 20 and 22 bytes into the chunk's data.
    const auto field = [&](int offset) { return at[4 + offset] << 8 | at[5 + offset]; };
    delays.emplace_back(field(20), field(22));
  }
  return delays;
}

TEST_F(TimingTest, GifDelaysFollowTheFrameRateToTheHundredthAndTheLastOneHolds) {
  const SlidingSquare square{.frames = 7, .rate = {30, 1}};
  Animation animation = square.AsAnimation();
  animation.holdSeconds = 0.5;
  WriteGif(animation, PathOf("a.gif"), nullptr);
  // Frame starts at 30 per second are 0, 3.33, 6.67, 10, 13.33, 16.67, 20 and 23.33 hundredths.
  // Rounded they are 0, 3, 7, 10, 13, 17, 20 and 23, and their differences give the expected
  // delays.
  const ProbedTiming timing = ProbeTiming(PathOf("a.gif"));
  EXPECT_EQ(timing.timeBase, "1/100");
  // 1/30 s is 3.33 hundredths: each start rounded, so the total stays true.
  EXPECT_EQ(timing.durations, (std::vector<int64_t>{3, 4, 3, 3, 4, 3, 3 + 50}));
}

TEST_F(TimingTest, GifFramesAboveFiftyPerSecondShowTheShortestDelayBrowsersKeep) {
  // 32767/256 is about 128 frames per second, far under 2 hundredths a frame, so every delay is
  // raised to 2.
  Animation animation = SlidingSquare{.frames = 5, .rate = {32767, 256}}.AsAnimation();
  WriteGif(animation, PathOf("fast.gif"), nullptr);
  EXPECT_EQ(ProbeTiming(PathOf("fast.gif")).durations, (std::vector<int64_t>{2, 2, 2, 2, 2}));
}

TEST_F(TimingTest, GifLoopsForEverOrPlaysOnce) {
  Animation animation = SlidingSquare{.frames = 2}.AsAnimation();
  WriteGif(animation, PathOf("loop.gif"), nullptr);
  animation.loop = false;
  WriteGif(animation, PathOf("once.gif"), nullptr);
  // The application extension's loop count: 0 is for ever; without it a GIF plays once.
  EXPECT_EQ(After(test::ReadBytes(PathOf("loop.gif")), "NETSCAPE2.0", 4),
            (std::vector<uint8_t>{3, 1, 0, 0}));
  EXPECT_TRUE(After(test::ReadBytes(PathOf("once.gif")), "NETSCAPE2.0", 4).empty());
}

TEST_F(TimingTest, WebpFramesEndOnTheMillisecondAndTheLastOneHolds) {
  // 7680/256 is 30 per second. Frame ends at 33.3, 66.7, 100 and 133.3 ms round to the expected
  // timestamps, and the 1250 ms hold is added to the last one.
  Animation animation = SlidingSquare{.frames = 4, .rate = {7680, 256}}.AsAnimation();
  animation.holdSeconds = 1.25;
  WriteWebp(animation, false, PathOf("a.webp"), nullptr);
  const Decoded decoded = DecodeWebp(PathOf("a.webp"));
  EXPECT_EQ(decoded.timestamps, (std::vector<int>{33, 67, 100, 133 + 1250}));
  // A loop count of 0 means for ever. With loop off, the file below must carry 1.
  EXPECT_EQ(decoded.loopCount, 0);
  animation.loop = false;
  WriteWebp(animation, true, PathOf("once.webp"), nullptr);
  EXPECT_EQ(DecodeWebp(PathOf("once.webp")).loopCount, 1);
}

TEST_F(TimingTest, ApngDelaysAreExactFractionsAndTheLastOneHolds) {
  // 1920/256 is 7.5 frames per second.
  Animation animation = SlidingSquare{.frames = 3, .rate = {1920, 256}}.AsAnimation();
  animation.holdSeconds = 2;
  WriteApng(animation, PathOf("a.png"), nullptr);
  // At 7.5 frames per second each frame shows 2/15 s; the last 2/15 + 2 = 32/15 s.
  const std::vector<uint8_t> file = test::ReadBytes(PathOf("a.png"));
  EXPECT_EQ(ApngDelays(file), (std::vector<std::pair<int, int>>{{2, 15}, {2, 15}, {32, 15}}));
  EXPECT_EQ(Probe(PathOf("a.png")).frames, 3);
  // The animation control chunk: 3 frames, played for ever (0) or once.
  EXPECT_EQ(After(file, "acTL", 8), (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 0}));
  animation.loop = false;
  WriteApng(animation, PathOf("once.png"), nullptr);
  EXPECT_EQ(After(test::ReadBytes(PathOf("once.png")), "acTL", 8),
            (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 1}));
}

TEST_F(TimingTest, VideoHoldsTheLastFrameWithRepeatsAtTheFrameRate) {
  Animation animation = SlidingSquare{.frames = 5}.AsAnimation();
  // The five drawn frames plus ten repeats give the fifteen expected below.
  animation.holdSeconds = 0.4;  // 10 frames at 25 per second
  using Write = void (*)(const Animation&, const std::string&, const ExportProgress&);
  const std::pair<const char*, Write> formats[] = {
      {"a.mp4", WriteMp4}, {"a.webm", WriteWebm}, {"a.mov", WriteMov}};
  for (const auto& [name, write] : formats) {
    write(animation, PathOf(name), nullptr);
    const ProbedStream stream = Probe(PathOf(name));
    EXPECT_EQ(stream.frames, 15) << name;
    EXPECT_EQ(stream.frameRate, "25/1") << name;
    const Decoded decoded = DecodeWithFfmpeg(PathOf(name));
    ASSERT_EQ(decoded.frames.size(), 15u) << name;
    // Frame 14 is the last repeat and frame 4 is the last drawn frame. Equal pictures show the
    // hold repeats that frame.
    EXPECT_EQ(decoded.frames[14], decoded.frames[4]) << name;
  }
}

TEST_F(TimingTest, Mp4KeepsTheLastFrameAndPutsItsIndexFirst) {
  WriteMp4(SlidingSquare{.frames = 6}.AsAnimation(), PathOf("a.mp4"), nullptr);
  const std::vector<uint8_t> file = test::ReadBytes(PathOf("a.mp4"));
  // The bytes are viewed as text only to find the first occurrence of each box name.
  const std::string text(file.begin(), file.end());
  // Browsers play a file whose index comes before its pictures while it loads.
  EXPECT_LT(text.find("moov"), text.find("mdat"));
  const ProbedTiming timing = ProbeTiming(PathOf("a.mp4"));
  ASSERT_EQ(timing.durations.size(), 6u);
  // All six durations equal the first, so the last frame keeps its full length.
  EXPECT_EQ(std::count(timing.durations.begin(), timing.durations.end(), timing.durations[0]), 6);
}

}  // namespace
}  // namespace vq::exports
