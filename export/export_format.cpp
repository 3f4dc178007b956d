#include "export/export_format.h"

#include "export/lottie/lottie_export.h"
#include "export/raster_exports.h"
#include "export/svg/svg_export.h"

#include <webp/encode.h>  // WEBP_MAX_DIMENSION

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace exports {
namespace {

static_assert(kWebpLimits.maxSide == WEBP_MAX_DIMENSION);

// One row per format; each exporter adds its own.
constexpr std::array kFormats{
    ExportFormat{".gif", "Animated GIF", ExportGif, kGifLimits, true, nullptr},
    ExportFormat{".webp", "Animated WebP", ExportWebp, kWebpLimits, true, nullptr},
    ExportFormat{".png", "Animated PNG", ExportApng, {}, true, nullptr},
    ExportFormat{".apng", "Animated PNG", ExportApng, {}, true, nullptr},
    ExportFormat{".mp4", "MP4 video (H.264)", ExportMp4, kH264Limits, false, nullptr},
    ExportFormat{".webm", "WebM video (VP9)", ExportWebm, kVp9Limits, true, nullptr},
    ExportFormat{".html",
                 "Web page (plays the movie as SVG)",
                 svg::WriteHtmlPage,
                 {},
                 true,
                 svg::SvgPathBesidePage},
    ExportFormat{".svg", "Animated SVG", svg::WriteSvg, {}, true, nullptr},
    ExportFormat{".json", "Lottie animation", lottie::WriteLottie, {}, true, nullptr},
};

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// "655.29": a number of seconds or pixels as the user would write it.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string SizeRefusal(const ExportFormat& format, render::PictureSize size) {
  const ExportLimits& limits = format.limits;
  const std::string asked = ", not " + std::to_string(size.width) + " x " +
                            std::to_string(size.height) + ": choose a smaller scale";
  const std::string in = " in " + std::string(format.description);
  if (size.width > limits.maxSide || size.height > limits.maxSide) {
    return "at most " + std::to_string(limits.maxSide) + " pixels wide and high" + in + asked;
  }
  // Odd sides are padded to even ones before they are cut into blocks.
  const int64_t across = ((size.width + 1) / 2 + 7) / 8, down = ((size.height + 1) / 2 + 7) / 8;
  if (across * down > limits.maxMacroblocks) {
    return "at most " + std::to_string(limits.maxMacroblocks) + " blocks of 16 x 16 pixels (" +
           std::to_string(limits.maxSide) + " x " +
           std::to_string(limits.maxMacroblocks * 256 / limits.maxSide) + ", say)" + in + asked;
  }
  return {};
}

}  // namespace

std::span<const ExportFormat> ExportFormats() { return kFormats; }

const ExportFormat* ExportFormatFor(std::string_view path) {
  for (const ExportFormat& format : kFormats) {
    if (EndsWithIgnoringCase(path, format.extension)) return &format;
  }
  return nullptr;
}

std::vector<std::string> FilesWritten(const ExportFormat& format, const std::string& path) {
  if (!format.besideFile) return {path};
  return {path, format.besideFile(path)};
}

std::string Refusal(const ExportFormat& format, const model::Movie& movie,
                    const ExportOptions& options) {
  render::PictureSize size;
  try {
    size = render::SizeOfPicture(movie, options.scale);
  } catch (const std::invalid_argument& refused) {
    return refused.what();
  }
  if (std::string refused = SizeRefusal(format, size); !refused.empty()) return refused;
  if (!(options.holdSeconds >= 0 && options.holdSeconds <= kMaxHoldSeconds)) {
    return "the hold at the end is 0 to " + Number(kMaxHoldSeconds) + " seconds, not " +
           Number(options.holdSeconds);
  }
  // In whole hundredths, as the user reads it: 655.33 - 256 is a hair below 399.33.
  const double frameSeconds = 256.0 / movie.frameRate8_8;
  const double maxHold =
      std::floor((format.limits.maxFrameSeconds - frameSeconds) * 100 + 1e-6) / 100;
  if (!(options.holdSeconds <= maxHold)) {
    return "a frame shows at most " + Number(format.limits.maxFrameSeconds) + " seconds in " +
           std::string(format.description) + ", the last one with its hold: at " +
           Number(movie.frameRate8_8 / 256.0) + " frames per second the hold is at most " +
           Number(maxHold) + " seconds";
  }
  return {};
}

}  // namespace exports
