#include "export/export_format.h"

#include "export/lottie/dotlottie_export.h"
#include "export/lottie/lottie_export.h"
#include "export/lottie/lottie_levels.h"
#include "export/lottie/sticker_export.h"
#include "export/raster/module_loader.h"
#include "export/raster/raster_formats.h"
#include "export/svg/svg_export.h"
#include "model/movie_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace vq::exports {
namespace {

// An exporter behind the check every movie passes on its way in, so that the exporters read
// only movies that hold together.
template <ExportFunction write>
void Checked(const model::Movie& movie, const ExportOptions& options, const std::string& path,
             const ExportProgress& progress) {
  model::CheckMovie(movie);
  write(movie, options, path, progress);
}

// The exporter of a raster or video row, reached in the library that holds it.
template <std::size_t row>
void FromRasterModule(const model::Movie& movie, const ExportOptions& options,
                      const std::string& path, const ExportProgress& progress) {
  LoadedExporter(kRasterFormats[row].entry)(movie, options, path, progress);
}

// Every raster and video file read back by the library's one decoder of them all.
double SimilarityFromRasterModule(const model::Movie& movie, const ExportOptions& options,
                                  const std::string& path) {
  return LoadedSimilarity()(movie, options, path);
}

template <std::size_t row>
constexpr ExportFormat RasterRow() {
  const RasterFormat& format = kRasterFormats[row];
  return {format.extension,
          format.description,
          Checked<FromRasterModule<row>>,
          format.limits,
          format.keepsAlpha,
          nullptr,
          format.qualityLevels,
          format.describeLevel,
          format.qualityLevels > 0 ? SimilarityFromRasterModule : nullptr};
}

// A Lottie family row: the one document, alone or in a container, with the document's levels.
constexpr ExportFormat LottieRow(std::string_view extension, std::string_view description,
                                 ExportFunction write, ExportLimits limits = {}) {
  return {extension,
          description,
          write,
          limits,
          true,
          nullptr,
          static_cast<int>(lottie::kLottieLevels.size()),
          lottie::DescribeLottieLevel};
}

// Every format: the raster and video family's rows, then the page's and the Lottie family's.
template <std::size_t... rasterRow>
constexpr auto Formats(std::index_sequence<rasterRow...>) {
  return std::array{
      RasterRow<rasterRow>()...,
      ExportFormat{".html",
                   "Web page (plays the movie as SVG)",
                   Checked<svg::WriteHtmlPage>,
                   {},
                   true,
                   svg::FilesBesidePage},
      ExportFormat{".svg", "Animated SVG", Checked<svg::WriteSvg>, {}, true},
      LottieRow(".json", "Lottie animation", Checked<lottie::WriteLottie>),
      LottieRow(".tgs", "Telegram animated sticker", Checked<lottie::WriteTelegramSticker>,
                lottie::kTelegramStickerLimits),
      LottieRow(".lottie", "dotLottie animation", Checked<lottie::WriteDotLottie>),
  };
}

constexpr auto kFormats = Formats(std::make_index_sequence<kRasterFormats.size()>());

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

// A format that takes one stage, a rate up to some speed and a short animation only: what the
// movie has beyond them.
std::string PlaybackRefusal(const ExportFormat& format, const model::Movie& movie,
                            double holdSeconds) {
  const ExportLimits& limits = format.limits;
  const std::string in = " in " + std::string(format.description);
  const render::PictureSize stage = limits.exactStage;
  const double width = movie.width.pixels(), height = movie.height.pixels();
  if (stage.width > 0 && (width != stage.width || height != stage.height)) {
    return "the stage is " + std::to_string(stage.width) + " x " + std::to_string(stage.height) +
           " pixels" + in + ", not " + Number(width) + " x " + Number(height);
  }
  const double rate = movie.frameRate8_8 / 256.0;
  if (rate > limits.maxFramesPerSecond) {
    return "at most " + Number(limits.maxFramesPerSecond) + " frames per second" + in + ", not " +
           Number(rate);
  }
  // As the exports time it: one frame at least, then the hold. A hair over the limit from
  // adding fractions of a second is not over it.
  const double seconds =
      static_cast<double>(std::max<std::size_t>(1, movie.frames.size())) / rate + holdSeconds;
  if (!(seconds <= limits.maxSeconds + 1e-9)) {
    return "at most " + Number(limits.maxSeconds) + " seconds" + in + ", the hold included, not " +
           Number(std::ceil(seconds * 100 - 1e-6) / 100) + ": make it shorter";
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

std::string KnownExtensions() {
  std::string list;
  for (const ExportFormat& format : kFormats) {
    list += (list.empty() ? "" : ", ") + std::string(format.extension);
  }
  return list;
}

std::vector<std::string> ExportedFiles(const std::string& path) {
  const ExportFormat* format = ExportFormatFor(path);
  if (format == nullptr) return {};
  std::vector<std::string> files =
      format->besides ? format->besides(path) : std::vector<std::string>();
  files.push_back(path);
  return files;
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
  return PlaybackRefusal(format, movie, options.holdSeconds);
}

}  // namespace vq::exports
