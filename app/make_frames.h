#pragma once
// make's pictures of the frames: --frames DIR and --scale F.

#include "app/build_settings.h"
#include "engine/random.h"
#include "engine/text_font.h"

#include <cstddef>
#include <string>

namespace CLI {
class App;
}

namespace vq::app {

struct FramesOptions {
  std::string folder;        // none: no pictures
  double scale = 1.0;        // picture pixels per movie pixel
  bool transparent = false;  // the background left out (--transparent, shared with --export)
};

/// Adds --frames DIR and --scale F (which sizes the pictures of --frames and --export).
void AddFramesOptions(CLI::App& app, FramesOptions& options);

/// Draws every frame of the movie that a build of text (UTF-8) with these settings and
/// font writes, starting from the random state `random` (left as it is), into the folder as
/// frame-00001.png, ... Returns the number of frames. A failure throws, as a build's does;
/// one to write the pictures as a FileWriteError for the folder.
std::size_t WriteFrames(const FramesOptions& options, const std::string& text,
                        const BuildSettings& settings, const engine::TextFont& font,
                        const engine::Random& random);

}  // namespace vq::app
