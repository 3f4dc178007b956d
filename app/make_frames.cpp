#include "app/make_frames.h"

#include "app/capture_movie.h"
#include "export/png/frame_pictures.h"

#include <CLI/CLI.hpp>

void AddFramesOptions(CLI::App& app, FramesOptions& options) {
  app.add_option(
      "--frames", options.folder,
      "draw every frame as a PNG picture into DIR: frame-00001.png, ... (with or without -o)");
}

std::size_t WriteFrames(const FramesOptions& options, const std::string& text,
                        const BuildSettings& settings, const TextFont& font, const Random& random) {
  const model::Movie movie = CaptureMovie(text, settings, font, random);
  return png::WriteFramePictures(movie, options.folder, options.scale);
}
