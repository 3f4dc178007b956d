#include "app/make_exports.h"

#include "app/capture_movie.h"
#include "app/write_step.h"
#include "io/io_error.h"
#include "io/path_parts.h"
#include "io/replace_file.h"

#include <CLI/CLI.hpp>

#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace {

// "\rclip.gif: 57%" on a terminal, so the line counts up in place. A percentage, since GIF
// goes through the frames twice.
exports::ExportProgress TerminalProgress(const std::string& path) {
  if (!isatty(STDERR_FILENO)) return nullptr;
  return [path](std::size_t done, std::size_t total) {
    std::cerr << "\r" << path << ": " << done * 100 / total << "%" << std::flush;
    if (done == total) std::cerr << "\n";
    return true;
  };
}

}  // namespace

void DefineExportOptions(CLI::App& app, MakeExports& exports) {
  app.add_option("--export", exports.files,
                 "also write the movie as FILE, in the format of its extension: " +
                     exports::KnownExtensions() + " (once per file)")
      ->type_name("FILE")
      ->allow_extra_args(false)
      ->check([](const std::string& path) {
        return exports::ExportFormatFor(path)
                   ? std::string()
                   : "no format for \"" + path + "\": use " + exports::KnownExtensions();
      });
  app.add_flag("--transparent", exports.options.transparent,
               "exports leave the background out where the format keeps alpha (GIF, WebP, "
               "APNG, WebM)");
  app.add_option("--hold", exports.options.holdSeconds,
                 "exports show the last frame SECONDS longer before the loop restarts (default 0)")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.0, 3600.0));
  app.add_flag("--lossy", exports.options.lossy, "WebP exports take smaller, inexact frames");
}

void CheckExportFolders(const MakeExports& exports) {
  for (const std::string& path : exports.files) {
    try {
      // The bytes go into the folder of the file a link leads to, not into the link's own.
      const std::string folder = vq::FolderToOpen(vq::WrittenFile(path));
      if (access(folder.c_str(), W_OK) != 0) throw vq::IoError(errno);
    } catch (const vq::IoError& error) {
      throw FileWriteError(path, error.what());
    }
  }
}

void WriteExports(const MakeExports& exports, const std::string& text,
                  const BuildSettings& settings, const TextFont& font, const Random& random) {
  if (exports.files.empty()) return;
  const model::Movie movie = CaptureMovie(text, settings, font, random);
  exports::ExportOptions options = exports.options;
  options.loop = settings.loop;
  for (const std::string& path : exports.files) {
    WriteStep(path, [&] {
      exports::ExportFormatFor(path)->write(movie, options, path, TerminalProgress(path));
    });
    std::cout << "Wrote " << vq::FullPath(path) << "\n";
  }
}
