/*
 * Configures the H.264, VP9 and ProRes encoders. Each writer checks the animation and starts its
 * VideoSettings from FrameTiming. It then sets the container, encoder, pixel format, size and
 * options, and hands them with a matching FrameLayout and HoldFrames to EncodeAnimation. The
 * animation's quality level picks the CRF from the tables through StepOf, while ProRes takes no
 * level. Threads gives VP9 and ProRes the machine's core count.
 */
#include "export/raster/video/video_formats.h"

#include "export/raster/ffmpeg/encode_animation.h"
#include "export/raster/frames/frame_timing.h"
#include "export/raster/quality_levels.h"
#include "export/raster/raster_formats.h"

#include <stdexcept>
#include <string>
#include <thread>

namespace vq::exports {
namespace {

// The sides are checked before any padding, so the message names the size that was asked for.
void CheckSize(const Animation& animation, const char* codec, int maxSide) {
  if (animation.width > maxSide || animation.height > maxSide) {
    throw std::invalid_argument(std::string(codec) + " video is at most " +
                                std::to_string(maxSide) + " pixels wide and high, not " +
                                std::to_string(animation.width) + " x " +
                                std::to_string(animation.height) + ": choose a smaller scale");
  }
}

// hardware_concurrency may return 0 when the count is unknown, so at least one thread is used.
std::string Threads() { return std::to_string(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace

void WriteMp4(const Animation& animation, const std::string& path, const ExportProgress& progress) {
  CheckAnimation(animation);
  CheckSize(animation, "H.264", kH264Limits.maxSide);
  // 4:2:0 halves the chroma both ways, so odd sides are rounded up to even: 641 becomes 642.
  const int width = (animation.width + 1) & ~1;
  const int height = (animation.height + 1) & ~1;
  // This counts the 16 × 16 macroblocks of the padded picture. 8192 × 4352 gives 512 × 272 =
  // 139264, exactly the limit; a side is already at most 8192.
  if (static_cast<long>((width + 15) / 16) * ((height + 15) / 16) > kH264Limits.maxMacroblocks) {
    throw std::invalid_argument("H.264 video holds at most 8192 x 4352 pixels, not " +
                                std::to_string(animation.width) + " x " +
                                std::to_string(animation.height) + ": choose a smaller scale");
  }
  VideoSettings settings = FrameTiming(animation);
  settings.container = "mp4";
  settings.encoder = "libx264";
  settings.pixelFormat = AV_PIX_FMT_YUV420P;
  settings.width = width;
  settings.height = height;
  // A level past the table's end takes its last CRF, 51.
  settings.encoderOptions = {{"preset", "faster"},
                             {"tune", "animation"},
                             {"crf", std::to_string(StepOf(kH264Crfs, animation.qualityLevel))},
                             {"profile", "high"},
                             {"color_primaries", "bt709"},
                             {"color_trc", "bt709"},
                             {"colorspace", "bt709"},
                             {"color_range", "tv"}};
  // faststart moves the MP4 index to the front of the file, so playback can begin before the whole
  // file is read.
  settings.containerOptions = {{"movflags", "+faststart"}};
  const FrameLayout layout{AV_PIX_FMT_YUV420P, width, height, true};
  EncodeAnimation(animation, settings, layout, HoldFrames(animation), path, progress);
}

void WriteWebm(const Animation& animation, const std::string& path,
               const ExportProgress& progress) {
  CheckAnimation(animation);
  CheckSize(animation, "VP9", kVp9Limits.maxSide);
  // The alpha plane is coded only for a transparent animation.
  const AVPixelFormat format = animation.transparent ? AV_PIX_FMT_YUVA420P : AV_PIX_FMT_YUV420P;
  VideoSettings settings = FrameTiming(animation);
  settings.container = "webm";
  settings.encoder = "libvpx-vp9";
  settings.pixelFormat = format;
  settings.width = animation.width;
  settings.height = animation.height;
  // A CRF with a bitrate of 0 puts libvpx in constant-quality mode, so the level alone sets the
  // quality.
  settings.encoderOptions = {{"crf", std::to_string(StepOf(kVp9Crfs, animation.qualityLevel))},
                             {"b", "0"},
                             {"deadline", "good"},
                             {"cpu-used", "5"},
                             {"row-mt", "1"},
                             {"threads", Threads()},
                             {"color_primaries", "bt709"},
                             {"color_trc", "bt709"},
                             {"colorspace", "bt709"},
                             {"color_range", "tv"}};
  const FrameLayout layout{format, animation.width, animation.height, true};
  EncodeAnimation(animation, settings, layout, HoldFrames(animation), path, progress);
}

void WriteMov(const Animation& animation, const std::string& path, const ExportProgress& progress) {
  CheckAnimation(animation);
  // Editors take 4444 for a clip laid over others, and 422 HQ for a full picture.
  const bool alpha = animation.transparent;
  // Both formats are 10-bit; 4444 carries alpha at full chroma resolution.
  const AVPixelFormat format = alpha ? AV_PIX_FMT_YUVA444P10LE : AV_PIX_FMT_YUV422P10LE;
  // prores_ks codes the last chroma sample of an odd width wrongly, where its last block of 16
  // holds one column (65, 81 ...): 4:2:2 takes an even width, as H.264 does.
  const int width = alpha ? animation.width : (animation.width + 1) & ~1;
  VideoSettings settings = FrameTiming(animation);
  settings.container = "mov";
  settings.encoder = "prores_ks";
  settings.pixelFormat = format;
  settings.width = width;
  settings.height = animation.height;
  // The profile follows the pixel format chosen above: 4444 with alpha, HQ without.
  settings.encoderOptions = {{"profile", alpha ? "4444" : "hq"},
                             {"threads", Threads()},
                             {"color_primaries", "bt709"},
                             {"color_trc", "bt709"},
                             {"colorspace", "bt709"},
                             {"color_range", "tv"}};
  const FrameLayout layout{format, width, animation.height, true};
  EncodeAnimation(animation, settings, layout, HoldFrames(animation), path, progress);
}

}  // namespace vq::exports
