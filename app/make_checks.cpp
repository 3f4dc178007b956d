#include "app/make_checks.h"

#include "app/build_movie.h"  // MovieFileFor, TimedFrameCount
#include "app/effect_table.h"
#include "app/write_step.h"
#include "calls/call_units.h"
#include "export/export_format.h"
#include "export/png/frame_pictures.h"
#include "io/io_error.h"
#include "io/path_parts.h"
#include "io/replace_file.h"      // WrittenFile
#include "model/movie_builder.h"  // kMaxFrames
#include "page/embed_page.h"
#include "render/frame_renderer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace vq::app {
namespace {

namespace fs = std::filesystem;

/// A file the run writes, and how the user asked for it.
struct Output {
  std::string path;
  std::string asked;  // "--export clip.html", "--export clip.html's clip.svg"
};

std::vector<Output> FilesOf(const MakeOptions& options) {
  std::vector<Output> outputs;
  if (!options.output.empty()) {
    const std::string movie = MovieFileFor(options.output);
    outputs.push_back({movie, "-o's movie " + movie});
    outputs.push_back({page::EmbedPagePath(movie), "-o's page " + page::EmbedPagePath(movie)});
  }
  if (!options.tracePath.empty()) {
    outputs.push_back({options.tracePath, "--trace " + options.tracePath});
  }
  for (const std::string& path : options.exports.files) {
    for (const std::string& file : exports::ExportedFiles(path)) {
      outputs.push_back(
          {file, file == path ? "--export " + path : "--export " + path + "'s " + file});
    }
  }
  return outputs;
}

// "frame-00002.png": a name that --frames writes for some frame.
bool IsFramePictureName(const std::string& name) {
  constexpr std::size_t kStart = 6, kEnd = 4;  // "frame-", ".png"
  if (name.size() <= kStart + kEnd) return false;
  const char* const digits = name.data() + kStart;
  std::size_t frame = 0;
  std::from_chars(digits, digits + name.size() - kStart - kEnd, frame);
  return frame > 0 && exports::png::FramePictureName(frame) == name;
}

// The movie as far as the checks need it: its stage and rate, as the build will set them.
model::Movie Stage(const BuildSettings& settings) {
  model::Movie stage;
  stage.width = calls::StageLength(settings.width);
  stage.height = calls::StageLength(settings.height);
  stage.frameRate8_8 = calls::FrameRate8_8(settings.frameRate);
  return stage;
}

std::string SameFileRefusal(const MakeOptions& options) {
  const std::vector<Output> outputs = FilesOf(options);
  std::vector<fs::path> resolved;
  for (const Output& output : outputs) resolved.push_back(ResolvedOutput(output.path));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (fs::is_directory(resolved[i])) {
      return outputs[i].asked + " names a folder, not a file";
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (resolved[i] == resolved[j]) {
        return outputs[j].asked + " and " + outputs[i].asked +
               " are the same file; give each output a file of its own";
      }
    }
  }
  const std::string& frames = options.frames.folder;
  if (frames.empty()) return {};
  const fs::path framesFolder = ResolvedOutput(frames);
  if (fs::exists(framesFolder) && !fs::is_directory(framesFolder)) {
    return "--frames " + frames + " names a file, not a folder";
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (resolved[i] == framesFolder) {
      return outputs[i].asked + " is the folder of --frames " + frames;
    }
    if (resolved[i].parent_path() == framesFolder &&
        IsFramePictureName(resolved[i].filename().string())) {
      return outputs[i].asked + " takes the name of a frame picture of --frames " + frames +
             "; give each output a file of its own";
    }
  }
  return {};
}

// path, or the nearest folder above it that exists.
fs::path NearestExisting(fs::path path) {
  std::error_code error;
  path = fs::absolute(path, error);
  while (!fs::exists(path, error) && path.has_relative_path()) path = path.parent_path();
  return path;
}

// Whether folder is the frames' folder or one above it, which --frames makes where missing.
bool MadeForFrames(const fs::path& folder, const fs::path& framesFolder) {
  return !framesFolder.empty() &&
         std::mismatch(folder.begin(), folder.end(), framesFolder.begin(), framesFolder.end())
                 .first == folder.end();
}

// The frames the build will capture, counted before any is made.
int64_t CapturedFrames(const MakeOptions& options) {
  BuildSettings settings = options.settings;
  settings.effectIndex = *FindEffect(options.effect);
  return TimedFrameCount(options.text, settings, options.font, engine::kDefaultJitterSize);
}

// The movie as the exports' checks need it: the stage and rate, and, where some export is held
// to a length, as many frames as the build will capture.
model::Movie ExportedStage(const MakeOptions& options) {
  model::Movie stage = Stage(options.settings);
  const bool timed = std::any_of(
      options.exports.files.begin(), options.exports.files.end(), [](const std::string& path) {
        return std::isfinite(exports::ExportFormatFor(path)->limits.maxSeconds);
      });
  if (timed) stage.frames.resize(static_cast<std::size_t>(CapturedFrames(options)));
  return stage;
}

// A timed movie longer than a movie can be: its frames counted before any is made.
std::string FrameLimitRefusal(const MakeOptions& options) {
  const MovieTiming& timing = options.settings.timing;
  if (!timing.Retimes() && timing.delaySeconds == 0 && timing.holdSeconds == 0) return {};
  const int32_t rate = options.settings.frameRate;
  if (const std::string refused = TimingRefusal(timing, rate); !refused.empty()) {
    return "--duration: " + refused;
  }
  int64_t frames = CapturedFrames(options);
  // Only the movie repeats its last frame; the exports hold it as time.
  if (!options.output.empty()) frames += FramesLasting(timing.holdSeconds, rate);
  if (frames <= model::kMaxFrames) return {};
  return "the timed movie would have " + std::to_string(frames) + " frames; a movie has at most " +
         std::to_string(model::kMaxFrames) + " (the SWF format's limit)";
}

[[noreturn]] void FailWith(const std::string& path, int errnoValue) {
  throw FileWriteError(path, io::IoError(errnoValue).what());
}

}  // namespace

std::vector<std::string> OutputFiles(const MakeOptions& options) {
  std::vector<std::string> paths;
  for (const Output& output : FilesOf(options)) paths.push_back(output.path);
  return paths;
}

fs::path ResolvedOutput(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::absolute(path, error);
  try {
    resolved = fs::absolute(io::WrittenFile(path), error);
  } catch (const io::IoError&) {
    // A loop of links: the writer refuses it with its own message.
  }
  const fs::path real = fs::weakly_canonical(resolved, error);
  return error ? resolved.lexically_normal() : real;
}

std::string UsageRefusal(const MakeOptions& options) {
  if (!options.frames.folder.empty()) {
    try {
      render::SizeOfPicture(Stage(options.settings), options.frames.scale);
    } catch (const std::invalid_argument& refused) {
      return "--frames " + options.frames.folder + ": " + refused.what();
    }
  }
  const model::Movie stage = ExportedStage(options);
  for (const std::string& path : options.exports.files) {
    const exports::ExportFormat& format = *exports::ExportFormatFor(path);
    const std::string refused = exports::Refusal(format, stage, options.exports.options);
    if (!refused.empty()) return "--export " + path + ": " + refused;
    if (options.exports.options.maxBytes && format.qualityLevels == 0) {
      return "--export " + path + ": " + std::string(format.description) +
             " has no quality to trade for size; --max-bytes takes GIF, WebP, APNG, MP4, WebM "
             "and Lottie";
    }
  }
  if (const std::string refused = FrameLimitRefusal(options); !refused.empty()) return refused;
  return SameFileRefusal(options);
}

void CheckOutputFolders(const MakeOptions& options) {
  const std::string& frames = options.frames.folder;
  fs::path framesFolder;
  if (!frames.empty()) {
    const fs::path nearest = NearestExisting(frames);
    if (!fs::is_directory(nearest)) FailWith(frames, ENOTDIR);
    if (access(nearest.c_str(), W_OK) != 0) FailWith(frames, errno);
    framesFolder = ResolvedOutput(frames);
  }
  for (const Output& output : FilesOf(options)) {
    // A file is replaced through its folder; a device or a pipe is written straight into.
    const fs::path target = ResolvedOutput(output.path);
    std::error_code error;
    const bool replaced = !fs::exists(target, error) || fs::is_regular_file(target, error);
    const fs::path into = replaced ? target.parent_path() : target;
    if (access(into.c_str(), W_OK) == 0) continue;
    const int reason = errno;
    if (reason != ENOENT || !MadeForFrames(into, framesFolder)) FailWith(output.path, reason);
  }
}

}  // namespace vq::app
