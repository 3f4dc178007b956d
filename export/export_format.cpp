#include "export/export_format.h"

#include "export/lottie/lottie_export.h"
#include "export/raster_exports.h"
#include "export/svg/svg_export.h"
#include "model/movie_check.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace exports {
namespace {

// An exporter behind the check every movie passes on its way in, so that the exporters read
// only movies that hold together.
template <ExportFunction write>
void Checked(const model::Movie& movie, const ExportOptions& options, const std::string& path,
             const ExportProgress& progress) {
  model::CheckMovie(movie);
  write(movie, options, path, progress);
}

// One row per format; each exporter adds its own.
constexpr std::array kFormats{
    ExportFormat{".gif", "Animated GIF", Checked<ExportGif>},
    ExportFormat{".webp", "Animated WebP", Checked<ExportWebp>},
    ExportFormat{".png", "Animated PNG", Checked<ExportApng>},
    ExportFormat{".apng", "Animated PNG", Checked<ExportApng>},
    ExportFormat{".mp4", "MP4 video (H.264)", Checked<ExportMp4>},
    ExportFormat{".webm", "WebM video (VP9)", Checked<ExportWebm>},
    ExportFormat{".html", "Web page (plays the movie as SVG)", Checked<svg::WriteHtmlPage>,
                 svg::FilesBesidePage},
    ExportFormat{".svg", "Animated SVG", Checked<svg::WriteSvg>},
    ExportFormat{".json", "Lottie animation", Checked<lottie::WriteLottie>},
};

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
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

}  // namespace exports
