// make's timing: the effect stretched or compressed to a duration, on a time curve, with the
// first frame held before it and the last after it, the same length in every output.
#include "base/c_handle.h"
#include "tests/support/files.h"
#include "tests/support/run.h"
#include "tests/support/swf_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vq::app {

namespace {

using test::RunMake;
using test::RunResult;

// What ffprobe reads of a file's first video stream: its frames, every one decoded, and the
// sum of their lengths in seconds.
struct Probed {
  int frames = 0;
  double seconds = 0;
};

Probed Probe(const std::string& path) {
  const std::string command =
      "ffprobe -v error -select_streams v:0 -show_entries packet=duration_time -of csv=p=0 '" +
      path + "'";
  const vq::CHandle<FILE, pclose> pipe(popen(command.c_str(), "r"));
  Probed probed;
  double seconds = 0;
  while (pipe && fscanf(pipe.get(), "%lf", &seconds) == 1) {
    ++probed.frames;
    probed.seconds += seconds;
  }
  return probed;
}

class MakeTimingTest : public ::testing::Test {
 protected:
  std::string In(const std::string& name) const { return (folder_ / name).string(); }

  RunResult Make(std::vector<std::string> args) {
    args.insert(args.end(), {"--text", "Go", "--seed", "7"});
    return RunMake(args);
  }

  test::TempFolder folder_;
};

TEST_F(MakeTimingTest, TheMovieAndItsExportsHaveTheFramesTheTimingAsksFor) {
  const struct {
    std::vector<std::string> timing;
    int frames;  // the choreography's and the delay's
    double fps;
  } cases[] = {
      {{"--duration", "10"}, 250, 25},                            // Explode's 62 stretched
      {{"--duration", "1", "--fps", "10"}, 10, 10},               // ... compressed
      {{"--duration", "1.3", "--ease", "in-out"}, 33, 25},        // 32.5 rounds away from 0
      {{"--ease", "out"}, 62, 25},                                // eased over its own length
      {{"--delay", "0.4", "--duration", "2"}, 10 + 50, 25},       // the first frame 10 times more
      {{"--delay", "1", "--effect", "Typewriter"}, 25 + 26, 25},  // no retiming: delay alone
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.timing;
    args.insert(args.end(), {"-o", In("clip.swf"), "--export", In("clip.gif")});
    const RunResult run = Make(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string what = ::testing::PrintToString(c.timing);
    EXPECT_EQ(test::ParseMovieFile(In("clip.swf")).frameCount, c.frames) << what;
    // The GIF shows a run of equal frames as one: it lasts as long, in fewer frames.
    const Probed gif = Probe(In("clip.gif"));
    EXPECT_LE(gif.frames, c.frames) << what;
    EXPECT_NEAR(gif.seconds, c.frames / c.fps, 0.015) << what;
  }
}

TEST_F(MakeTimingTest, TheHoldRepeatsTheLastFrameInTheMovieAndEveryOutputLastsAsLong) {
  const struct {
    std::vector<std::string> timing;
    int shown;  // frames of the delay and the choreography
    int held;   // frames the hold repeats
    double fps;
  } cases[] = {
      {{"--hold", "1", "--duration", "2"}, 50, 25, 25},
      {{"--hold", "0.33", "--delay", "0.2", "--fps", "10"}, 2 + 62, 3, 10},  // whole frames
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.timing;
    args.insert(args.end(),
                {"-o", In("clip.swf"), "--export", In("clip.gif"), "--export", In("clip.mp4")});
    const RunResult run = Make(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string what = ::testing::PrintToString(c.timing);
    const test::ReadMovie movie = test::ParseMovieFile(In("clip.swf"));
    EXPECT_EQ(movie.frameCount, c.shown + c.held) << what;
    // The held frames change nothing: the movie ends in that many bare ShowFrame tags.
    const std::vector<uint16_t> codes = movie.Codes();
    ASSERT_GE(codes.size(), static_cast<size_t>(c.held + 2));
    for (size_t k = codes.size() - 1 - static_cast<size_t>(c.held); k + 1 < codes.size(); ++k) {
      EXPECT_EQ(codes[k], test::kShowFrame) << what << " tag " << k;
    }
    const double seconds = (c.shown + c.held) / c.fps;
    const Probed gif = Probe(In("clip.gif"));
    // The hold is the last frame's delay; runs of equal frames are one frame each.
    EXPECT_LE(gif.frames, c.shown) << what;
    EXPECT_NEAR(gif.seconds, seconds, 0.015) << what;
    const Probed mp4 = Probe(In("clip.mp4"));
    EXPECT_EQ(mp4.frames, c.shown + c.held) << what;
    EXPECT_NEAR(mp4.seconds, seconds, 1e-6) << what;
  }
}

TEST_F(MakeTimingTest, BadTimingIsAUsageErrorThatWritesNothing) {
  const struct {
    std::vector<std::string> timing;
    const char* said;
  } cases[] = {
      {{"--duration", "-1"}, "a duration is 0 to 3600 seconds, not \"-1\""},
      {{"--duration", "soon"}, "a duration is 0 to 3600 seconds"},
      {{"--duration", "3600.5"}, "a duration is 0 to 3600 seconds"},
      {{"--duration", "nan"}, "a duration is 0 to 3600 seconds"},
      {{"--duration", "0"}, "no whole frame at 25 frames per second"},
      {{"--duration", "0.4", "--fps", "1"}, "no whole frame at 1 frames per second"},
      {{"--delay", "-0.1"}, "a delay is 0 to 3600 seconds"},
      {{"--delay", "3601"}, "a delay is 0 to 3600 seconds"},
      {{"--hold", "inf"}, "a hold is 0 to 3600 seconds"},
      {{"--ease", "bounce"}, "unknown ease \"bounce\"; use linear, in, out or in-out"},
      {{"--ease", "IN"}, "unknown ease"},
      // Beyond the frames a movie holds, the delay's and the hold's included.
      {{"--duration", "2700"},
       "the timed movie would have 67500 frames; a movie has at most "
       "65535 (the SWF format's limit)"},
      {{"--delay", "2600", "--hold", "600"}, "would have 80062 frames"},
      {{"--duration", "600", "--fps", "120"}, "would have 72000 frames"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.timing;
    args.insert(args.end(),
                {"-o", In("clip.swf"), "--export", In("clip.gif"), "--frames", In("frames")});
    const RunResult run = Make(args);
    const std::string what = ::testing::PrintToString(c.timing);
    EXPECT_EQ(run.status, 2) << what;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << what << ": " << run.err;
  }
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(MakeTimingTest, TheHoldCountsAgainstTheLimitOnlyWhereFramesRepeatIt) {
  // Exports hold the last frame as time; only the movie repeats it.
  const RunResult exports = Make({"--hold", "3000", "--delay", "100", "--export", In("a.svg")});
  EXPECT_EQ(exports.status, 0) << exports.err;
  const RunResult movie = Make({"--hold", "3000", "--delay", "100", "-o", In("clip.swf")});
  EXPECT_EQ(movie.status, 2);
  EXPECT_NE(movie.err.find("would have 77562 frames"), std::string::npos) << movie.err;
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.svg"}));
}

}  // namespace

}  // namespace vq::app
