/*
 * Registers --frames and --scale into FramesOptions, and writes a movie's frames as PNG pictures,
 * turning an io failure into a FileWriteError for the folder.
 */
#include "app/make_frames.h"

#include "app/write_step.h"
#include "export/png/frame_pictures.h"
#include "io/io_error.h"

#include <CLI/CLI.hpp>

#include <cmath>

namespace vq::app {

void AddFramesOptions(CLI::App& app, FramesOptions& options) {
  app.add_option(
      "--frames", options.folder,
      "draw every frame as a PNG picture into DIR: frame-00001.png, ... (with or without -o)");
  app.add_option("--scale", options.scale,
                 "size of the pictures of --frames and --export: picture pixels per movie pixel "
                 "(default 1)")
      ->check(CLI::Validator(
          [](const std::string& text) {
            double scale = 0;
            // The text must read as a number that is above zero and finite, so "0", "-2" and "inf"
            // are refused.
            const bool positive =
                CLI::detail::lexical_cast(text, scale) && scale > 0 && std::isfinite(scale);
            return positive ? std::string() : "a scale is a positive number, not \"" + text + "\"";
          },
          "POSITIVE"));
}

std::size_t WriteFrames(const FramesOptions& options, const model::Movie& movie) {
  try {
    // The scale and the transparency go to the picture writer together.
    return exports::png::WriteFramePictures(movie, options.folder,
                                            {options.scale, options.transparent});
  } catch (const io::IoError& error) {
    throw FileWriteError(options.folder, error.what());  // a scale refused names no file
  }
}

}  // namespace vq::app
