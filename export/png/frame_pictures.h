#pragma once
// Every frame of a movie as a PNG picture in a folder.

#include "model/movie.h"
#include "render/frame_renderer.h"

#include <string>

namespace vq::exports::png {

/// The name of frame n (from 1) in the folder: "frame-00001.png".
std::string FramePictureName(std::size_t n);

/// Draws every frame of movie as the options say (its scale, and a transparent background
/// where asked, kept as the pictures' alpha) and writes it to folder, created where it is
/// missing, as FramePictureName(1), ... Each file is replaced whole or not at all. Returns the
/// number of pictures written. Throws std::invalid_argument for a scale the renderer refuses
/// (before anything is written) and io::IoError when the folder or a file cannot be written.
std::size_t WriteFramePictures(const model::Movie& movie, const std::string& folder,
                               const render::RenderOptions& drawing);

}  // namespace vq::exports::png
