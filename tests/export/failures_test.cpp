// An export that cannot be finished leaves no file behind and the file that stood there as
// it was: too large a picture, a cancel, a full disk, a folder that cannot be written.
#include "export/raster/apng/apng_format.h"
#include "export/raster/ffmpeg/av_check.h"
#include "export/raster/gif/gif_format.h"
#include "export/raster/video/video_formats.h"
#include "export/raster/webp/webp_format.h"
#include "io/io_error.h"
#include "read_back.h"
#include "sliding_square.h"
#include "tests/support/expect_throw.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

#include <sys/mount.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>

namespace vq::exports {
namespace {

namespace fs = std::filesystem;

using Write = std::function<void(const Animation&, const std::string&, const ExportProgress&)>;

// Gives the six writers one signature. The WebP lambda passes false as its second argument.
struct Format {
  const char* name;
  const char* extension;
  Write write;
};

// Makes gtest print the format's name rather than the struct's bytes in its messages.
void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

const Format kFormats[] = {
    {"Gif", ".gif", WriteGif},
    {"Webp", ".webp",
     [](const Animation& a, const std::string& p, const ExportProgress& g) {
       WriteWebp(a, false, p, g);
     }},
    {"Apng", ".png", WriteApng},
    {"Mp4", ".mp4", WriteMp4},
    {"Webm", ".webm", WriteWebm},
    {"Mov", ".mov", WriteMov},
};

const std::string kOld = "the file of an earlier export";

class FailureTest : public ::testing::TestWithParam<Format> {
 public:
  // Unmounts only what this test mounted, so the tmpfs does not stay over the folder.
  void TearDown() override {
    if (mounted_) umount(folder_.path().c_str());
  }

  // A small file system of its own on the folder, or false where this process may not mount.
  bool MountTmpfs(const std::string& options) {
    // mount returns 0 on success. Any failure, such as a lack of privilege, is reported as false,
    // and the caller then skips the test.
    mounted_ = mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    return mounted_;
  }

  std::string Target() const {
    return (folder_ / (std::string("movie") + GetParam().extension)).string();
  }

  // The error's message; the folder holds nothing but the old file, unchanged.
  std::string FailToReplaceOldFile(const Animation& animation, const ExportProgress& progress) {
    // The old file is written first, and any std::exception from the writer is caught. Exactly one
    // entry must remain afterwards, so no temporary or partial file survives next to the old one.
    std::ofstream(Target()) << kOld;
    std::string message;
    try {
      GetParam().write(animation, Target(), progress);
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_FALSE(message.empty()) << "the export did not fail";
    EXPECT_EQ(test::ReadFile(Target()), kOld);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1);
    return message;
  }

  test::TempFolder folder_;
  bool mounted_ = false;
};

TEST_P(FailureTest, CancelStopsAtOnceAndWritesNothing) {
  struct Cancel {
    const char* when;
    std::function<bool(std::size_t done, std::size_t total)> goOn;
  };
  // Early, a GIF is still choosing its palette; late, every file holds frames already, and a
  // muxer may still keep one back for its trailer.
  const Cancel cancels[] = {
      {"early", [](std::size_t done, std::size_t) { return done < 3; }},
      {"late", [](std::size_t done, std::size_t total) { return done + 2 < total; }},
  };
  for (const Cancel& cancel : cancels) {
    std::size_t drawn = 0;
    std::size_t stoppedAt = 0;
    // Each pass builds a fresh animation, so drawn counts from zero for that cancel point.
    const Animation animation = SlidingSquare{.frames = 8}.AsAnimation(&drawn);
    const std::string message =
        FailToReplaceOldFile(animation, [&](std::size_t done, std::size_t total) {
          stoppedAt = done;
          return cancel.goOn(done, total);
        });
    EXPECT_EQ(message, ExportCancelled().what()) << cancel.when;
    // The pictures drawn must equal the last done the callback saw, so nothing is drawn after the
    // cancel.
    EXPECT_EQ(drawn, stoppedAt) << cancel.when;
  }
}

TEST_P(FailureTest, FullDiskIsReportedAndLeavesNothing) {
  if (!MountTmpfs("size=96k")) GTEST_SKIP() << "no permission to mount a small file system";
  // About 40 KiB of the 96k disk is taken, leaving too little room for the export.
  std::ofstream(folder_ / "filler") << std::string(40 * 1024, 'x');
  // Noise does not compress: the file outgrows the disk.
  Animation animation = SlidingSquare{.width = 256, .height = 256, .frames = 4}.AsAnimation();
  // Each raw frame is 256 × 256 × 4 = 262144 bytes. The buffer is shared, so every copy of the
  // lambda refills the same storage.
  auto noise = std::make_shared<std::vector<uint8_t>>(256 * 256 * 4);
  animation.picture = [noise](std::size_t frame) {
    // A linear congruential sequence seeded per frame makes each frame different. Alpha stays 255,
    // so every pixel is opaque.
    uint32_t state = 12345 + static_cast<uint32_t>(frame);
    for (std::size_t i = 0; i < noise->size(); ++i) {
      state = state * 1103515245 + 12345;
      (*noise)[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>(state >> 24);
    }
    // The span points into the shared buffer and stays valid only until the next call refills it.
    return std::span<const uint8_t>(*noise);
  };
  std::ofstream(Target()) << kOld;
  EXPECT_THROW_MSG(GetParam().write(animation, Target(), nullptr), std::exception,
                   io::IoError(ENOSPC).what());
  EXPECT_EQ(test::ReadFile(Target()), kOld);
  // The two entries are the filler and the old target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

TEST_P(FailureTest, ReadOnlyFolderIsReportedBeforeAnyFrameIsDrawn) {
  if (!MountTmpfs("size=64k")) GTEST_SKIP() << "no permission to mount a small file system";
  std::ofstream(Target()) << kOld;
  // The folder is remounted read-only after the old file is written, so the export fails only at
  // its own write.
  ASSERT_EQ(mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  std::size_t drawn = 0;
  EXPECT_THROW_MSG(GetParam().write(SlidingSquare{}.AsAnimation(&drawn), Target(), nullptr),
                   std::exception, io::IoError(EROFS).what());
  EXPECT_EQ(test::ReadFile(Target()), kOld);
  // WebP is assembled in memory and written at the end; the others stream from the start.
  if (std::string(GetParam().extension) != ".webp") {
    EXPECT_EQ(drawn, 0u);
  }
}

// Test names carry the format, for example FailureTest's Gif case.
INSTANTIATE_TEST_SUITE_P(Formats, FailureTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

struct TooLarge {
  const char* name;
  Write write;
  int width;
  int height;
  std::string message;
};

TEST(TooLargeTest, PicturesBeyondWhatTheCodecTakesAreRefusedBeforeDrawing) {
  // Each case is over a limit in one way. 8192 × 8192 is within H.264's 8192 per side but over its
  // 8192 × 4352 area. 16384 is one pixel over WebP's 16383.
  const TooLarge cases[] = {
      {"H.264 wide", WriteMp4, 8193, 16,
       "H.264 video is at most 8192 pixels wide and high, not 8193 x 16: choose a smaller scale"},
      {"H.264 area", WriteMp4, 8192, 8192,
       "H.264 video holds at most 8192 x 4352 pixels, not 8192 x 8192: choose a smaller scale"},
      {"VP9", WriteWebm, 16, 16385,
       "VP9 video is at most 16384 pixels wide and high, not 16 x 16385: choose a smaller scale"},
      {"WebP",
       [](const Animation& a, const std::string& p, const ExportProgress& g) {
         WriteWebp(a, false, p, g);
       },
       16384, 16, "a WebP is at most 16383 pixels wide and high: choose a smaller scale"},
  };
  const test::TempFolder folder;
  const fs::path path = folder / "too-large";
  // Every case reuses one path, which works because none of them may create it.
  for (const TooLarge& large : cases) {
    std::size_t drawn = 0;
    Animation animation = SlidingSquare{}.AsAnimation(&drawn);
    animation.width = large.width;
    animation.height = large.height;
    // Only width and height change. The refusal must come before any picture is drawn and before
    // any file appears.
    EXPECT_THROW_MSG(large.write(animation, path.string(), nullptr), std::invalid_argument,
                     large.message)
        << large.name;
    EXPECT_EQ(drawn, 0u) << large.name;
    EXPECT_FALSE(fs::exists(path)) << large.name;
  }
}

TEST(BadAnimationTest, NoRateOrANegativeHoldIsRefused) {
  Animation still = SlidingSquare{}.AsAnimation();
  still.rate = {0, 256};
  // A rate with numerator 0 and a hold of -1 second must both come out as invalid_argument, even
  // though the target's folder does not exist.
  EXPECT_THROW(WriteGif(still, "/nonexistent/a.gif", nullptr), std::invalid_argument);
  Animation backwards = SlidingSquare{}.AsAnimation();
  backwards.holdSeconds = -1;
  EXPECT_THROW(WriteMp4(backwards, "/nonexistent/a.mp4", nullptr), std::invalid_argument);
}

TEST(FfmpegFailureTest, MemoryRunningOutIsAnAllocationFailure) {
  // Whichever step it strikes, the user reads "Out of memory", not FFmpeg's words for it.
  EXPECT_THROW(AvCheck(AVERROR(ENOMEM), "cannot encode a frame"), std::bad_alloc);
  EXPECT_THROW(AvWriteCheck(AVERROR(ENOMEM), "cannot write a frame"), std::bad_alloc);
  EXPECT_THROW(AvCheck(AVERROR(EINVAL), "cannot encode a frame"), std::runtime_error);
}

}  // namespace
}  // namespace vq::exports
