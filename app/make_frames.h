#pragma once
// make's pictures of the frames: --frames DIR and --scale F.

#include "model/movie.h"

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

/// Draws every frame of movie into the folder as frame-00001.png, ... Returns the number of
/// frames. A failure to write the pictures throws a FileWriteError for the folder.
std::size_t WriteFrames(const FramesOptions& options, const model::Movie& movie);

}  // namespace vq::app
