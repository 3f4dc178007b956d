#pragma once
// The formats a movie can be exported to, each chosen by the extension of the file's name.

#include "export/export_limits.h"
#include "model/movie.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vq::exports {

/// How an export draws and times the movie.
struct ExportOptions {
  double scale = 1.0;        // picture size of raster and video formats: 1 is the stage's pixels
  bool transparent = false;  // the background left out, where the format carries alpha
  double holdSeconds = 0;    // the finished last frame held this long before the loop restarts
  bool loop = true;          // the animation repeats (the Loop box)
  bool lossy = false;        // WebP: smaller frames that are no longer exact
  // A cap on the file's size: the export searches the format's quality levels for the best
  // that fits (export/budget/); the format's writer itself reads only qualityLevel.
  std::optional<std::uint64_t> maxBytes = std::nullopt;
  // How far below its best the format encodes: 0 is the best (the output without a cap, byte
  // for byte), each level up a smaller file of lower fidelity, up to the format's
  // qualityLevels - 1.
  int qualityLevel = 0;
};

/// Told after each frame is written, with the number done and the total; returning false
/// cancels the export.
using ExportProgress = std::function<bool(std::size_t framesDone, std::size_t framesTotal)>;

/// An export stopped by its progress callback. Like every failed export it leaves no file
/// behind and the file that stood there before untouched.
class ExportCancelled : public std::runtime_error {
 public:
  ExportCancelled() : std::runtime_error("the export was cancelled") {}
};

/// Writes a movie to path whole or not at all; a failure throws with a message for the user.
/// Through the table below, a movie that does not hold together is refused first
/// (model::CheckMovie).
using ExportFunction = void (*)(const model::Movie& movie, const ExportOptions& options,
                                const std::string& path, const ExportProgress& progress);

/// What a quality level of a format sets, for the user: "WebP quality 40".
using LevelDescription = std::string (*)(int level, const ExportOptions& options);

/// The mean similarity (SSIM on luma, 1 for the same pictures) of the exported file at path,
/// decoded, to the movie's frames as the renderer draws them with options.
using SimilarityFunction = double (*)(const model::Movie& movie, const ExportOptions& options,
                                      const std::string& path);

/// The files an export to path writes beside path itself, in the order it writes them.
using BesideFiles = std::vector<std::string> (*)(const std::string& path);

struct ExportFormat {
  std::string_view extension;    // with its dot, lower case: ".gif"
  std::string_view description;  // for a file dialog: "Animated GIF"
  ExportFunction write;
  ExportLimits limits;
  bool keepsAlpha;                // a transparent background stays transparent
  BesideFiles besides = nullptr;  // none: the one file alone
  int qualityLevels = 0;          // the levels of ExportOptions::qualityLevel; 0: takes no cap
  LevelDescription describeLevel = nullptr;
  SimilarityFunction similarity = nullptr;  // none: the file is not read back
};

/// Every format, in the order a file dialog lists them.
std::span<const ExportFormat> ExportFormats();

/// The format of a file name by its extension (case ignored), or nullptr for none.
const ExportFormat* ExportFormatFor(std::string_view path);

/// The extensions of every format, for a message: ".gif, .webp, ...".
std::string KnownExtensions();

/// Every file an export to path writes: the files beside it, then path itself (written last);
/// empty for a path with no format.
std::vector<std::string> ExportedFiles(const std::string& path);

/// Why the format cannot hold the movie (of which only the stage's size, the frame rate and the
/// number of frames are read) with these options, or "" when it can: the picture's size at the
/// scale, the hold; for a format that takes only some, the stage, the rate and the length.
std::string Refusal(const ExportFormat& format, const model::Movie& movie,
                    const ExportOptions& options);

}  // namespace vq::exports
