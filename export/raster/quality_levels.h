#pragma once
// The steps each raster and video encoder takes below its best, as a size cap searches them:
// level 0 is the encoder's own output, each level up a smaller file of lower fidelity. Plain
// data, read by the encoders in their library and by the program to name what a cap chose.

#include "export/export_format.h"

#include <array>
#include <cstddef>
#include <string>

namespace vq::exports {

// GIF: one palette of fewer colours, mapped without dither so that runs of equal pixels grow
// for LZW, and the frames' LZW coded lossily (lossy_lzw.h), each pixel within `lossiness`
// (an RGB distance) of its colour. Level 0 is the full palette, dithered only where the
// movie's colours do not fit, coded exactly. A transparent sticker has few colours to lose, so
// from level 2 on the levels also keep fewer of the frames, each kept frame shown for as long
// as the frames it stands for (the last frame always kept): each level then shrinks a title
// of many colours and a sticker of few by a fair step.
struct GifLevel {
  int colours;
  int lossiness;
  int framesKept;  // of every framesOf
  int framesOf;
};
inline constexpr std::array kGifLevels{
    GifLevel{256, 0, 1, 1},  GifLevel{256, 24, 1, 1}, GifLevel{256, 48, 5, 6},
    GifLevel{128, 64, 3, 4}, GifLevel{64, 96, 2, 3},  GifLevel{32, 128, 1, 2},
    GifLevel{16, 160, 1, 3}, GifLevel{8, 200, 1, 4},
};

// WebP: lossy frames at falling quality, their alpha at falling quality with them. Level 0 is
// lossless, or, with --lossy, the first of these; the levels above it take the next ones. A
// transparent sticker's alpha is most of its bytes: were it held at one quality while the
// colours fell, the first levels would barely shrink it.
struct WebpQualities {
  int quality;
  int alphaQuality;
};
inline constexpr std::array kWebpQualities{
    WebpQualities{75, 50}, WebpQualities{60, 40}, WebpQualities{45, 30}, WebpQualities{30, 20},
    WebpQualities{20, 10}, WebpQualities{10, 5},  WebpQualities{0, 0},
};

// APNG: an opaque movie's frames indexed in one palette for the whole movie, of fewer colours
// at each level above 0 (every colour where they fit), mapped without dither: error diffusion
// and an ordered dither made larger files of no better SSIM. A transparent movie keeps fewer
// bits of each channel instead, the rest rounded away so that deflate finds longer matches:
// FFmpeg's palettes hold alpha only as one transparent entry, and a sticker's soft edges
// would go. Level 0 keeps every colour, all 8 bits. The steps are of like size (a sticker's
// file falls by 11 to 17 % a level after the palette's first), so a cap's search needs few
// tries: 128 colours were only 6 % under 256, 7 bits 8 % under 8.
inline constexpr std::array kApngColours{256, 64, 32, 16, 8};
inline constexpr std::array kApngChannelBits{8, 6, 5, 4, 3, 2};
static_assert(kApngChannelBits.size() == kApngColours.size() + 1, "one count of levels");

// H.264's and VP9's constant rate factors: level 0 is the encoder's setting without a cap.
inline constexpr std::array kH264Crfs{16, 20, 24, 28, 32, 36, 40, 45, 51};
inline constexpr std::array kVp9Crfs{18, 24, 30, 36, 42, 48, 54, 63};

/// The entry of a level in a table of steps; a level past its end takes the last one.
template <typename Steps>
constexpr auto StepOf(const Steps& steps, int level) {
  const auto at = static_cast<std::size_t>(level < 0 ? 0 : level);
  return steps[at < steps.size() ? at : steps.size() - 1];
}

/// The WebP qualities of a lossy level, or -1 for a lossless one.
constexpr WebpQualities WebpQuality(int level, bool lossy) {
  if (!lossy && level == 0) return {-1, -1};
  return StepOf(kWebpQualities, lossy ? level : level - 1);
}

/// What a level sets, as a person reads it: "WebP quality 40", "GIF 32 colours, no dither, lossy
/// 128".
inline std::string DescribeGifLevel(int level, const ExportOptions&) {
  if (level == 0) return "GIF 256 colours";
  const GifLevel at = StepOf(kGifLevels, level);
  std::string text = "GIF " + std::to_string(at.colours) + " colours, no dither, lossy " +
                     std::to_string(at.lossiness);
  if (at.framesKept < at.framesOf) {
    text += ", " + std::to_string(at.framesKept) +
            (at.framesKept == 1 ? " frame in " : " frames in ") + std::to_string(at.framesOf);
  }
  return text;
}
inline std::string DescribeWebpLevel(int level, const ExportOptions& options) {
  const WebpQualities at = WebpQuality(level, options.lossy);
  if (at.quality < 0) return "WebP lossless";
  return "WebP quality " + std::to_string(at.quality) + ", alpha " +
         std::to_string(at.alphaQuality);
}
inline std::string DescribeApngLevel(int level, const ExportOptions& options) {
  if (options.transparent || level == 0) {
    return "APNG " + std::to_string(StepOf(kApngChannelBits, level)) + " bits a channel";
  }
  return "APNG " + std::to_string(StepOf(kApngColours, level - 1)) + " colours, no dither";
}
inline std::string DescribeMp4Level(int level, const ExportOptions&) {
  return "H.264 CRF " + std::to_string(StepOf(kH264Crfs, level));
}
inline std::string DescribeWebmLevel(int level, const ExportOptions&) {
  return "VP9 CRF " + std::to_string(StepOf(kVp9Crfs, level));
}

}  // namespace vq::exports
