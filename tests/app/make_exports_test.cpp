// make's exports: files in the formats of their extensions, the SWF only with -o, and bad
// requests refused before anything is written.
#include "app/make_command.h"
#include "base/c_handle.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vq::app {

#if defined(__has_feature)
#define VQ_HAS_FEATURE(feature) __has_feature(feature)
#else
#define VQ_HAS_FEATURE(feature) 0
#endif

namespace {

namespace fs = std::filesystem;

int RunMake(std::vector<std::string> args) {
  args.insert(args.begin(), "make");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  return RunMakeCommand(static_cast<int>(argv.size()), argv.data());
}

// The frame count ffprobe reads, by decoding every frame.
int FramesOf(const fs::path& path) {
  const std::string command =
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=nb_read_frames -of csv=p=0 '" +
      path.string() + "'";
  const vq::CHandle<FILE, pclose> pipe(popen(command.c_str(), "r"));
  int frames = -1;
  if (!pipe || fscanf(pipe.get(), "%d", &frames) != 1) return -1;
  return frames;
}

class MakeExportsTest : public ::testing::Test {
 protected:
  void TearDown() override { umount(folder_.path().c_str()); }
  std::string In(const std::string& name) const { return (folder_ / name).string(); }

  // The exit status, with standard output and error kept for a look.
  int Make(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = RunMake(args);
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return status;
  }

  test::TempFolder folder_;
  std::string out_, err_;
};

TEST_F(MakeExportsTest, ExportsAloneWriteNoMovieAndNoPage) {
  ASSERT_EQ(Make({"--text", "Go", "--seed", "5", "--export", In("a.gif"), "--export", In("b.MP4")}),
            0)
      << err_;
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.gif", "b.MP4"}));
  // Explode: 12 frames at rest, 49 of the effect, the closing one; the GIF shows the 12
  // equal ones as one frame.
  EXPECT_EQ(FramesOf(In("a.gif")), 51);
  EXPECT_EQ(FramesOf(In("b.MP4")), 62);
}

TEST_F(MakeExportsTest, HoldAddsFramesAtTheRateAndTheMovieIsWrittenWithMinusO) {
  ASSERT_EQ(Make({"--text", "Go", "--seed", "5", "--fps", "10", "--hold", "1.5", "--export",
                  In("a.webm"), "-o", In("clip")}),
            0)
      << err_;
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.webm", "clip.swf", "temp.html"}));
  EXPECT_EQ(FramesOf(In("a.webm")), 62 + 15);
}

// One run builds the movie once for every output: its pictures are those of a run without -o,
// its movie and trace those of a run with -o alone, and the files come in their old order.
TEST_F(MakeExportsTest, EveryOutputIsThatOfARunWritingItAlone) {
  const std::vector<std::string> build = {"--text", "Hi there", "--seed", "5",      "--fps",
                                          "10",     "--delay",  "0.4",    "--hold", "1"};
  // Each output an option and a file name in the folder.
  using Outputs = std::vector<std::pair<std::string, std::string>>;
  const auto run = [&](const std::string& folder, const Outputs& outputs) {
    fs::create_directory(In(folder));
    std::vector<std::string> args = build;
    for (const auto& [option, name] : outputs)
      args.insert(args.end(), {option, In(folder + "/" + name)});
    EXPECT_EQ(Make(args), 0) << err_;
  };
  const Outputs pictures = {{"--frames", "f"}, {"--export", "a.gif"}, {"--export", "a.json"}};
  const Outputs movie = {{"-o", "m"}, {"--trace", "t.txt"}};
  run("pictures", pictures);
  run("movie", movie);
  Outputs both = pictures;
  both.insert(both.end(), movie.begin(), movie.end());
  run("both", both);

  std::set<std::string> frames;
  for (const auto& entry : fs::directory_iterator(In("both/f"))) {
    frames.insert(entry.path().filename());
  }
  ASSERT_EQ(frames.size(), 62u + 4);  // the delay's frames, not the hold's
  const std::string into = In("both") + "/";
  EXPECT_EQ(out_, "Wrote 66 frames into " + into + "f\nWrote " + into + "a.gif\nWrote " + into +
                      "a.json\nWrote " + into + "m.swf and " + into + "temp.html and " + into +
                      "t.txt\n");
  std::vector<std::string> files = {"a.gif", "a.json"};
  for (const std::string& frame : frames) files.push_back("f/" + frame);
  for (const std::string& file : files) {
    EXPECT_EQ(test::ReadFile(In("both/" + file)), test::ReadFile(In("pictures/" + file))) << file;
  }
  EXPECT_EQ(test::ReadFile(In("both/m.swf")), test::ReadFile(In("movie/m.swf")));
  std::string trace = test::ReadFile(In("movie/t.txt"));
  trace.replace(trace.find(In("movie")), In("movie").size(), In("both"));  // writeMovie's path
  EXPECT_EQ(test::ReadFile(In("both/t.txt")), trace);
}

// A run that fails before its pictures are all written keeps what it wrote and writes no movie,
// no page and no trace: the movie's build is the last step, as ever.
TEST_F(MakeExportsTest, AFailureBeforeThePicturesAreWrittenLeavesNoMovieAndNoTrace) {
  const fs::path small = folder_ / "small";
  fs::create_directory(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "no permission to mount a small file system";
  }
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string error;  // how standard error ends
    std::set<std::string> left;
  } cases[] = {
      {"DiskFull",
       {"--text", "Hello wonderful world", "--width", "640", "--height", "360", "--export",
        (small / "a.gif").string()},
       (small / "a.gif").string() + ": Disk full.\n",
       {"f", "small"}},
      {"TooManyCharacters",
       {"--text", std::string(65536, 'x'), "--export", In("a.gif")},
       "too many characters for one movie (at most 65535)\n",
       {"small"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--frames", In("f"), "-o", In("m"), "--trace", In("t.txt")});
    EXPECT_EQ(Make(args), 1);
    EXPECT_TRUE(err_.ends_with(c.error)) << err_;
    EXPECT_EQ(folder_.Names(), c.left);
    fs::remove_all(In("f"));
  }
  umount2(small.c_str(), MNT_DETACH);
}

TEST_F(MakeExportsTest, RatesBeyondTheWizardsExportToEveryFormat) {
  for (const char* fps : {"127", "0"}) {  // the movie holds 127 255/256 and 1/256
    const std::string folder = In(fps);
    fs::create_directories(folder);
    std::vector<std::string> args = {"--text", "Go", "--seed", "5", "--fps", fps};
    for (const char* name : {"a.gif", "a.webp", "a.png", "a.mp4", "a.webm"}) {
      args.insert(args.end(), {"--export", folder + "/" + name});
    }
    EXPECT_EQ(Make(args), 0) << fps << ": " << err_;
    EXPECT_EQ(FramesOf(folder + "/a.mp4"), 62) << fps;
  }
}

TEST_F(MakeExportsTest, BadRequestsAreUsageErrorsAndWriteNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"--text", "Go"},                                         // neither -o nor --export
      {"--export", In("a.bmp")},                                // no such format
      {"--export", In("a")},                                    // no extension
      {"--export", In("a.gif"), "--hold", "-1"},                // time runs forward
      {"--export", In("a.gif"), "--hold", "soon"},              // a number of seconds
      {"--export", In("a.gif"), "--scale", "0"},                // a picture needs pixels
      {"--export", In("a.gif"), "--trace", In("trace.txt")},    // a trace is of the SWF build
      {"-o", In("clip"), "--export", In("a.gif"), "--export"},  // a file for each --export
      {"--export", In("a.gif"), In("b.gif")},                   // one file each
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Make(args), 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(err_.empty());
  }
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(MakeExportsTest, AFolderThatCannotBeWrittenFailsBeforeAnyFileIsWritten) {
  if (mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0) {
    GTEST_SKIP() << "no permission to mount a read-only file system";
  }
  const test::TempFolder writable;
  EXPECT_EQ(Make({"--export", (writable / "a.gif").string(), "--export", In("b.gif"), "-o",
                  (writable / "clip").string()}),
            1);
  EXPECT_EQ(err_, In("b.gif") + ": File access denied.\n");
  EXPECT_TRUE(fs::is_empty(writable.path()));
}

TEST_F(MakeExportsTest, AVideoNeedsRoomOnTheDiskForItselfAlone) {
  const std::vector<std::string> movie = {
      "--text",  "Hello wonderful world", "--width", "640", "--height", "360", "--seed", "3",
      "--export"};
  std::vector<std::string> args = movie;
  args.push_back(In("free.mp4"));
  ASSERT_EQ(Make(args), 0) << err_;
  const auto pages = (fs::file_size(In("free.mp4")) + 4095) / 4096;
  // Room for the file and one page more, which a second copy of it would not find.
  const fs::path small = folder_ / "small";
  fs::create_directory(small);
  const std::string size = "size=" + std::to_string((pages + 1) * 4) + "k";
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, size.c_str()) != 0) {
    GTEST_SKIP() << "no permission to mount a small file system";
  }
  args = movie;
  args.push_back((small / "tight.mp4").string());
  const int status = Make(args);
  const auto written = fs::exists(small / "tight.mp4") ? fs::file_size(small / "tight.mp4") : 0;
  umount2(small.c_str(), MNT_DETACH);
  EXPECT_EQ(status, 0) << err_;
  EXPECT_EQ(written, fs::file_size(In("free.mp4")));
}

// In a child process, as a user who may write into "open" but not into "locked": exports
// through a link in "locked" to a file in "open"; exits with make's status.
void ExportThroughLinkUnprivileged(const fs::path& link) {
  test::BecomeUnprivileged();
  std::_Exit(RunMake({"--text", "Go", "--export", link.string()}));
}

TEST_F(MakeExportsTest, ALinkInAFolderTheUserMayNotWriteExportsWhereItLeads) {
  const fs::path link = test::LinkInLockedFolder(folder_);
  EXPECT_EXIT(ExportThroughLinkUnprivileged(link), testing::ExitedWithCode(0), "");
  EXPECT_EQ(test::ReadFile(folder_ / "open" / "clip.gif").substr(0, 6), "GIF89a");
  EXPECT_TRUE(fs::is_symlink(folder_ / "locked" / "clip.gif"));
}

// In a child process whose address space is capped a little above what it uses already:
// exports a movie whose pictures need more; exits with make's status.
void ExportWithLittleMemory(const std::string& file) {
  std::ifstream status("/proc/self/status");
  long long sizeKb = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmSize:", 0) == 0) sizeKb = std::stoll(line.substr(7));
  }
  const auto cap = static_cast<rlim_t>(sizeKb + 400 * 1024) * 1024;
  const rlimit limit{cap, cap};
  if (sizeKb == 0 || setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  std::_Exit(RunMake({"--text", "Hello", "--width", "2000", "--height", "1000", "--scale", "4",
                      "--export", file}));
}

TEST_F(MakeExportsTest, RunningOutOfMemoryNamesTheFileAndSaysSo) {
#if defined(__SANITIZE_ADDRESS__) || VQ_HAS_FEATURE(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer's shadow memory starves under an address-space cap";
#endif
  // GIF runs out in our own code, H.264 as its encoder starts.
  for (const char* name : {"big.gif", "big.mp4"}) {
    EXPECT_EXIT(ExportWithLittleMemory(In(name)), testing::ExitedWithCode(1),
                In(name) + ": Out of memory\\.\n");
  }
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(MakeExportsTest, AMissingMovieFolderFailsBeforeAnyExportIsWritten) {
  EXPECT_EQ(Make({"--export", In("a.webm"), "--frames", In("f"), "-o", In("missing/m.swf")}), 1);
  EXPECT_EQ(err_, In("missing/m.swf") + ": File not found.\n");
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(MakeExportsTest, APageIsWrittenWithItsSvgFilesAndTheLineNamesThemAll) {
  ASSERT_EQ(Make({"--text", "Go", "--export", In("a.html")}), 0) << err_;
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.html", "a-still.svg", "a.svg"}));
  EXPECT_EQ(out_,
            "Wrote " + In("a.html") + ", " + In("a-still.svg") + " and " + In("a.svg") + "\n");
}

TEST_F(MakeExportsTest, TransparentMp4SaysItKeepsItsBackground) {
  ASSERT_EQ(
      Make({"--text", "Go", "--transparent", "--export", In("a.mp4"), "--export", In("a.webm")}), 0)
      << err_;
  EXPECT_EQ(err_, "warning: " + In("a.mp4") +
                      " keeps its background: MP4 video (H.264) has no transparency\n");
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.mp4", "a.webm"}));
}

// Telegram's rules are checked before anything is written, the movie's length by the frames
// the build will make, timed or not.
TEST_F(MakeExportsTest, AStickerOutsideTelegramsRulesIsAUsageError) {
  const std::vector<std::string> sticker = {"--text",   "Go",        "--seed",   "5",
                                            "--export", In("a.tgs"), "--export", In("a.json")};
  const std::vector<std::string> stage = {"--width", "512", "--height", "512"};
  const std::string in = " in Telegram animated sticker, ";
  struct Case {
    std::vector<std::string> more;
    std::string refusal;
  };
  const Case cases[] = {
      {{}, "the stage is 512 x 512 pixels" + in + "not 300 x 150"},
      {{"--fps", "61"}, "at most 60 frames per second" + in + "not 61"},
      // Explode's 62 frames: 2.48 s at the default 25 a second.
      {{"--fps", "20"}, "at most 3 seconds" + in + "the hold included, not 3.1: make it shorter"},
      {{"--hold", "0.6"},
       "at most 3 seconds" + in + "the hold included, not 3.08: make it shorter"},
      {{"--duration", "3", "--delay", "0.4"},
       "at most 3 seconds" + in + "the hold included, not 3.4: make it shorter"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = sticker;
    if (!c.more.empty()) args.insert(args.end(), stage.begin(), stage.end());
    args.insert(args.end(), c.more.begin(), c.more.end());
    EXPECT_EQ(Make(args), 2) << c.refusal;
    EXPECT_NE(err_.find("--export " + In("a.tgs") + ": " + c.refusal), std::string::npos) << err_;
    EXPECT_TRUE(fs::is_empty(folder_.path())) << c.refusal;
  }
  std::vector<std::string> args = sticker;
  args.insert(args.end(), stage.begin(), stage.end());
  args.insert(args.end(), {"--hold", "0.5", "-o", In("clip")});
  ASSERT_EQ(Make(args), 0) << err_;
  EXPECT_EQ(folder_.Names(), (std::set<std::string>{"a.json", "a.tgs", "clip.swf", "temp.html"}));
}

}  // namespace
}  // namespace vq::app
