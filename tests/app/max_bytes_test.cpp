// make --max-bytes: sizes as users write them, the search meeting a cap and saying what it
// chose, and caps that cannot be met or asked of a format without levels.
#include "app/byte_count.h"
#include "tests/export/read_back.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

namespace vq::app {
namespace {

namespace fs = std::filesystem;

TEST(ByteCountTest, ReadsSizesAsUsersWriteThem) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"12000", 12000},  {"12K", 12000},    {"12kb", 12000},       {"12KiB", 12288},
      {"1.5M", 1500000}, {"2MiB", 2097152}, {"1 GiB", 1073741824}, {"3G", 3000000000},
      {"10.9", 10},      {"7B", 7},
  };
  for (const auto& [text, bytes] : cases) {
    const auto parsed = ParseByteCount(text);
    ASSERT_TRUE(std::holds_alternative<std::uint64_t>(parsed)) << text;
    EXPECT_EQ(std::get<std::uint64_t>(parsed), bytes) << text;
  }
}

TEST(ByteCountTest, RefusesWhatIsNoSize) {
  for (const char* text : {"", "0", "0.4", "abc", "12X", "-5", "1.", ".5", "K", "12 KiBs",
                           "99999999999999999999", "1e3"}) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseByteCount(text))) << text;
  }
}

class MaxBytesTest : public ::testing::Test {
 public:
  std::string PathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  // A 256 x 256 sticker of two seconds: enough frames and soft edges for a search.
  test::RunResult Make(const std::string& file, std::vector<std::string> more = {},
                       bool transparent = true) {
    std::vector<std::string> args = {
        "--text", "Hello", "--seed",   "3",    "--width",       "256",      "--height",  "256",
        "--fps",  "25",    "--effect", "Wave", "--transparent", "--export", PathOf(file)};
    args.insert(args.end(), more.begin(), more.end());
    if (!transparent) std::erase(args, "--transparent");
    return test::RunMake(args);
  }

  std::vector<std::string> FilesLeft() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  test::TempFolder folder_;
};

TEST_F(MaxBytesTest, BadCapsAreUsageErrorsAndWriteNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"a.gif", "--max-bytes", "abc"}, {"a.gif", "--max-bytes", "0"},
      {"a.gif", "--max-bytes", "-5"},  {"a.gif", "--max-bytes", ""},
      {"a.svg", "--max-bytes", "10K"}, {"a.html", "--max-bytes", "10K"},
      {"a.mov", "--max-bytes", "10K"},
  };
  for (const std::vector<std::string>& args : cases) {
    const test::RunResult run = Make(args[0], {args[1], args[2]});
    EXPECT_EQ(run.status, 2) << args[0] << " " << args[2] << ": " << run.err;
    EXPECT_NE(run.err.find("max-bytes"), std::string::npos) << run.err;
    EXPECT_TRUE(FilesLeft().empty()) << args[0] << " " << args[2];
  }
  // A cap with nothing to cap.
  const test::RunResult alone =
      test::RunMake({"--text", "Hi", "-o", PathOf("a.swf"), "--max-bytes", "10K"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_TRUE(FilesLeft().empty());
}

struct CappedCase {
  const char* file;
  const char* chose;  // the report's start, up to the setting's number
  int percent;        // the cap, as a share of the file without one: below it, so a search
  bool transparent;   // a GIF's transparent sticker has too few colours to trade for size
};

class CappedExportTest : public MaxBytesTest, public ::testing::WithParamInterface<CappedCase> {};

TEST_P(CappedExportTest, MeetsTheCapSaysWhatItChoseAndReadsBack) {
  const std::string file = GetParam().file;
  ASSERT_EQ(Make("plain-" + file, {}, GetParam().transparent).status, 0);
  const std::uintmax_t plain = fs::file_size(PathOf("plain-" + file));
  const std::uint64_t cap = plain * GetParam().percent / 100;

  const test::RunResult run =
      Make(file, {"--max-bytes", std::to_string(cap)}, GetParam().transparent);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::uintmax_t size = fs::file_size(PathOf(file));
  EXPECT_LE(size, cap);
  const std::regex report(
      PathOf(file) + ": " + GetParam().chose +
      " \\d+[a-z ]*(, [a-z\\d ]+)*, ([\\d,]+) bytes under the cap of ([\\d,]+), "
      "SSIM (0\\.\\d{4}|1\\.0000)\n");
  std::smatch parts;
  ASSERT_TRUE(std::regex_search(run.err, parts, report)) << run.err;
  std::string digits = parts[2];
  std::erase(digits, ',');
  EXPECT_EQ(digits, std::to_string(size));
  EXPECT_GT(std::stod(parts[4]), 0.8) << run.err;
  // The tries leave nothing behind.
  EXPECT_EQ(FilesLeft().size(), 2u);

  // Read back by decoders that are not ours.
  if (file.ends_with(".webp")) {
    EXPECT_FALSE(exports::DecodeWebp(PathOf(file)).frames.empty());
  } else if (file.ends_with(".gif")) {
    // A GIF's level may keep fewer frames, each shown for those it stands for: it lasts as long.
    const auto length = [&](const std::string& name) {
      const std::vector<int64_t> delays = exports::ProbeTiming(PathOf(name)).durations;
      return std::accumulate(delays.begin(), delays.end(), int64_t{0});
    };
    EXPECT_GT(exports::Probe(PathOf(file)).frames, 0);
    EXPECT_EQ(length(file), length("plain-" + file));
  } else {
    EXPECT_EQ(exports::Probe(PathOf(file)).frames, exports::Probe(PathOf("plain-" + file)).frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, CappedExportTest,
                         ::testing::Values(CappedCase{"a.webp", "WebP quality", 60, true},
                                           CappedCase{"a.gif", "GIF", 80, false},
                                           CappedCase{"a.png", "APNG", 60, true},
                                           CappedCase{"a.mp4", "H.264 CRF", 60, false},
                                           CappedCase{"a.webm", "VP9 CRF", 60, true}),
                         [](const auto& info) { return std::string(info.param.file).substr(2); });

// Lottie has no picture of its own to read back: the report gives no SSIM (players read the
// capped file back in the player tests).
TEST_F(MaxBytesTest, LottieMeetsTheCapAndSaysWhatItKept) {
  ASSERT_EQ(Make("plain.json").status, 0);
  const std::uint64_t cap = fs::file_size(PathOf("plain.json")) * 85 / 100;
  const test::RunResult run = Make("a.json", {"--max-bytes", std::to_string(cap)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LE(fs::file_size(PathOf("a.json")), cap);
  EXPECT_TRUE(std::regex_search(
      run.err, std::regex(PathOf("a.json") + ": Lottie 1 decimal place, keys within [\\d.]+, "
                                             "[\\d,]+ bytes under the cap of [\\d,]+\n")))
      << run.err;
  EXPECT_EQ(FilesLeft().size(), 2u);
}

TEST_F(MaxBytesTest, AnImpossibleCapFailsAndLeavesTheFileThatStoodThere) {
  test::WriteFile(PathOf("a.webp"), "an earlier export");
  const test::RunResult run = Make("a.webp", {"--max-bytes", "100"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(std::regex_search(
      run.err, std::regex("a\\.webp: the smallest file reached is [\\d,]+ bytes, over the cap "
                          "of 100")))
      << run.err;
  EXPECT_EQ(test::ReadFile(PathOf("a.webp")), "an earlier export");
  EXPECT_EQ(FilesLeft(), std::vector<std::string>{"a.webp"});
}

TEST_F(MaxBytesTest, ACapThatFitsLevelZeroWritesTheExportWithoutACap) {
  ASSERT_EQ(Make("plain.gif").status, 0);
  const test::RunResult run = Make("capped.gif", {"--max-bytes", "1GiB"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("GIF 256 colours"), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadBytes(PathOf("capped.gif")), test::ReadBytes(PathOf("plain.gif")));
}

}  // namespace
}  // namespace vq::app
